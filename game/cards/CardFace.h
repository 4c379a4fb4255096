#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/render/TextRenderer.h"

namespace game {

// Writes the card's kind onto its face: the display name and the sell price.
class CardFace : public engine::Component {
public:
    engine::Ref<engine::TextRenderer> nameLabel;
    engine::Ref<engine::TextRenderer> priceLabel;

    static void DeclareFields(engine::FieldList<CardFace>& fields) {
        fields.Add("nameLabel", &CardFace::nameLabel).Add("priceLabel", &CardFace::priceLabel);
    }

protected:
    void Awake() override;
};

}  // namespace game
