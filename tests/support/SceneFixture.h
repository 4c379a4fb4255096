#pragma once

#include <gtest/gtest.h>

#include "tests/support/SceneHarness.h"

namespace testing_support {

// gtest fixture over a SceneHarness: `harness` is the scene under test.
class SceneFixture : public ::testing::Test {
protected:
    SceneHarness harness;
    engine::Scene& scene = harness.GetScene();
};

}  // namespace testing_support
