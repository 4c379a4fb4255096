#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace game {

// Writes the card's kind onto its face: the display name, the sell price and the kind's picture.
class CardFace : public engine::Component {
public:
    engine::Ref<engine::TextRenderer> nameLabel;
    engine::Ref<engine::TextRenderer> priceLabel;
    engine::Ref<engine::SpriteRenderer> artRenderer;

    static void DeclareFields(engine::FieldList<CardFace>& fields) {
        fields.Add("nameLabel", &CardFace::nameLabel)
            .Add("priceLabel", &CardFace::priceLabel)
            .Add("artRenderer", &CardFace::artRenderer);
    }

protected:
    void Awake() override;
};

}  // namespace game
