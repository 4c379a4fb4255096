/*
 * Checks the text form of a save without starting a game, by sending data through SaveJson::Write
 * and back through SaveJson::Read. ASample supplies a filled-in GameSaveData, and whole saves are
 * compared by writing them out again and comparing the strings. The tests cover the round trip,
 * the keys and layout of the file, defaults for absent keys, and the refusal of values of the
 * wrong form.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "game/save/SaveJson.h"

namespace {

using game::GameSaveData;
using game::SaveJson;

GameSaveData ASample() {
    GameSaveData data;
    data.sceneName = "scene";
    data.savedAtUtcTicks = 638700000000000000LL;
    game::CardSaveData bread;
    bread.definitionId = "bread_bottom";
    bread.position = {1.25f, -0.3f, 0.1f};
    bread.rotation = {0.0f, 0.0f, 0.38268343f, 0.9238795f};
    // The steak starts as a copy of the bread and so shares its position and rotation. Its
    // belowCardIndex of 0 then places it on the bread, the first entry of the list.
    game::CardSaveData steak = bread;
    steak.definitionId = "steak";
    steak.belowCardIndex = 0;
    steak.fryerProgress = 3.3333333f;
    data.cards = {bread, steak};
    game::CardPackSaveData pack;
    pack.prefabId = "starter_pack";
    pack.bagRandomPrefabIndices = {2, 0, 1};
    data.cardPacks = {pack};
    game::ActiveCustomerOrderSaveData customer;
    customer.runtimeId = 4;
    customer.runtimeTitle = "简简单单牛肉堡 C";
    customer.sourceOrder = {"简简单单牛肉堡", {{"汉堡", "汉堡", true, {{"bread_bottom", {"bread_top"}}}}}};
    customer.productUnitTipCoins = {{{2}}};
    data.orders.activeOrders = {customer};
    // The empty last member makes the writer put out a null, which must read back as no value.
    data.orders.pendingReplacement = game::PendingCustomerOrderSaveData{1, 30.0f, 12.5f, std::nullopt};
    data.technologies.levels = {{"fryer", 1}};
    data.moonYear = {3, 41.7f, true, false, true};
    data.camera = {true, {2.0f, 1.0f, -10.0f}, 5.5f};
    data.shops = {{"first_shop", 3}};
    return data;
}

// The text read is the indented one while the comparison uses the compact one, so spacing must not
// matter. A field that Write left out would be missing from both strings, which is why single
// values are checked as well.
TEST(SaveJson, EveryFieldReadsBackAsItWasWritten) {
    GameSaveData written = ASample();
    GameSaveData read;
    std::string error;
    ASSERT_TRUE(SaveJson::Read(SaveJson::Write(written, true), read, error)) << error;
    EXPECT_EQ(SaveJson::Write(read, false), SaveJson::Write(written, false));
    ASSERT_EQ(read.cards.size(), 2u);
    EXPECT_EQ(read.cards[1].definitionId, "steak");
    EXPECT_EQ(read.cards[1].belowCardIndex, 0);
    EXPECT_EQ(read.cards[1].fryerProgress, 3.3333333f) << "floats read back to the same value";
    EXPECT_EQ(read.cards[0].rotation.z, 0.38268343f);
    EXPECT_EQ(read.savedAtUtcTicks, 638700000000000000LL);
    ASSERT_TRUE(read.orders.pendingReplacement.has_value());
    EXPECT_FALSE(read.orders.pendingReplacement->completedOrder.has_value());
    EXPECT_EQ(read.orders.activeOrders[0].sourceOrder.products[0].contents[0].alternativeCardDefinitionIds,
              std::vector<std::string>{"bread_top"});
    EXPECT_EQ(read.moonYear.elapsedSeconds, 41.7f);
    EXPECT_EQ(read.shops[0].remainingPrice, 3);
}

TEST(SaveJson, TheFileKeepsTheFormatsKeysAndOrder) {
    std::string text = SaveJson::Write(ASample(), false);
    // With a start of 0, rfind can match only at the very front, so this tests the prefix.
    EXPECT_EQ(text.rfind("{\"saveVersion\":1,\"sceneName\":\"scene\",\"savedAtUtcTicks\":", 0), 0u) << text;
    // The sample leaves infinitePurchaseMoonYear unset, so the last key shows its default, the
    // smallest 32-bit integer.
    for (const char* key : {"\"belowCardIndex\":0", "\"position\":{\"x\":", "\"rotation\":{\"x\":",
                            "\"pendingReplacement\":{\"sellAreaSlotIndex\":1", "\"completedOrder\":null",
                            "\"productUnitTipCoins\":[{\"values\":[2]}]", "\"infinitePurchaseMoonYear\":-2147483648"}) {
        EXPECT_NE(text.find(key), std::string::npos) << key;
    }
    EXPECT_LT(text.find("\"orders\""), text.find("\"technologies\""));
    EXPECT_LT(text.find("\"camera\""), text.find("\"beginnerTutorial\""));
}

TEST(SaveJson, TheFileIsTheLibrarysOwnLayoutOfItsContent) {
    for (bool indented : {true, false}) {
        std::string text = SaveJson::Write(ASample(), indented);
        // ordered_json keeps the keys in the order it read them, so parsing and dumping again
        // changes nothing unless Write differs in spacing, escapes or number format. An indent of
        // -1 gives the compact form.
        EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(indented ? 2 : -1), text) << indented;
    }
}

TEST(SaveJson, MissingKeysKeepTheirDefaultsAndUnknownKeysAreIgnored) {
    GameSaveData read;
    std::string error;
    ASSERT_TRUE(SaveJson::Read(R"({"saveVersion": 1})", read, error)) << error;
    EXPECT_EQ(SaveJson::Write(read, false), SaveJson::Write(GameSaveData{}, false));
    EXPECT_TRUE(read.moonYear.isRunning);
    EXPECT_EQ(read.moonYear.currentMoonYear, 1);
    EXPECT_EQ(read.beginnerTutorial.currentStepIndex, -1);

    // An unknown key is skipped both at the top level and inside a card, and an explicit null for
    // pendingReplacement means the same as leaving it out.
    ASSERT_TRUE(SaveJson::Read(R"({"saveVersion": 1, "future": [1, 2], "cards": [{"definitionId": "coin",
        "sparkle": true}], "orders": {"pendingReplacement": null}})",
                               read, error))
        << error;
    ASSERT_EQ(read.cards.size(), 1u);
    EXPECT_EQ(read.cards[0].belowCardIndex, -1);
    EXPECT_EQ(read.cards[0].remainingUses, -1);
    EXPECT_FALSE(read.orders.pendingReplacement.has_value());
}

// The error gives the path to the value, list index included, so a bad second card is reported as
// cards[1].
TEST(SaveJson, AValueOfTheWrongFormIsRefusedWithItsPlaceAndChangesNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    // 4294967296 is one more than the largest unsigned 32-bit number, so it is refused for its
    // range and not cut down to 0. Likewise 1e300 is a finite double but too large for a float.
    const Case cases[] = {
        {"", "the text is not JSON"},
        {"{\"saveVersion\": 1", "the text is not JSON"},
        {"[1]", "save: expected an object"},
        {R"({"saveVersion": "1"})", "save.saveVersion: expected a whole number"},
        {R"({"saveVersion": 1.5})", "save.saveVersion: expected a whole number"},
        {R"({"saveVersion": 4294967296})", "save.saveVersion: expected a whole number in range"},
        {R"({"cards": {}})", "save.cards: expected a list"},
        {R"({"cards": [{"position": {"x": "left"}}]})", "save.cards[0].position.x: expected a finite number"},
        {R"({"cards": [{}, {"position": {"y": 1e300}}]})", "save.cards[1].position.y: expected a finite number"},
        {R"({"moonYear": {"isRunning": 1}})", "save.moonYear.isRunning: expected true or false"},
        {R"({"sceneName": 7})", "save.sceneName: expected a string"},
    };
    for (const Case& c : cases) {
        // The target starts out filled, so a Read that stored some fields before it met the bad
        // one would show in the comparison below.
        GameSaveData kept = ASample();
        std::string error;
        EXPECT_FALSE(SaveJson::Read(c.text, kept, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(SaveJson::Write(kept, false), SaveJson::Write(ASample(), false)) << "untouched by " << c.text;
    }
}

}  // namespace
