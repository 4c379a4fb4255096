#pragma once

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"
#include "game/cards/CardStackRuleMatrix.h"

namespace game {

// The scene's one answer to "may this kind lie on that kind".
class CardStackRuleProvider : public engine::Component {
public:
    const CardStackRuleMatrix* ruleMatrix = nullptr;

    static CardStackRuleProvider* Instance() { return instance; }
    const CardStackRuleMatrix* RuleMatrix() const { return ruleMatrix; }
    // False when there is no matrix; otherwise the matrix's answer.
    bool CanPlace(const CardDefinition* receivingCard, const CardDefinition* draggedCard) const;

    int ExecutionPriority() const override { return -200; }
    static void DeclareFields(engine::FieldList<CardStackRuleProvider>& fields) {
        fields.Add("ruleMatrix", &CardStackRuleProvider::ruleMatrix);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline CardStackRuleProvider* instance = nullptr;
};

}  // namespace game
