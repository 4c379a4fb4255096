#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/FieldList.h"
#include "game/cards/CardDefinition.h"

namespace game {

// Which card kind may lie on which: row = the receiving card (below), column = the dragged card (on top).
class CardStackRuleMatrix : public engine::Asset {
public:
    struct RuleRow {
        std::vector<bool> allowed;
    };

    // How content authors a row: the receiving kind and the kinds it accepts on top.
    struct AuthoredRow {
        const CardDefinition* card = nullptr;
        std::vector<const CardDefinition*> accepts;
        static void DeclareFields(engine::FieldList<AuthoredRow>& fields);
    };

    bool CanPlace(const CardDefinition* receivingCard, const CardDefinition* draggedCard) const;

    int CardCount() const { return static_cast<int>(cards.size()); }
    const CardDefinition* GetCard(int index) const;
    void SetCard(int index, const CardDefinition* card);
    void AddCard(const CardDefinition* card);
    void RemoveCardAt(int index);
    bool GetAllowed(int row, int column);
    void SetAllowed(int row, int column, bool value);
    bool HasDuplicateCards() const;
    // Makes one row per card and one cell per card in every row.
    void EnsureDimensions();

    static void DeclareFields(engine::FieldList<CardStackRuleMatrix>& fields);
    // Turns the authored rows into the grid; a row naming a kind outside `cards` is refused.
    bool FinishLoading(std::string& error) override;

private:
    // Rebuilds the kind-to-index lookup when the card list changed; every edit keeps the grid's dimensions.
    void EnsureCache() const;
    static bool Inside(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

    std::vector<const CardDefinition*> cards;
    std::vector<RuleRow> rows;
    std::vector<AuthoredRow> authoredRows;
    mutable std::unordered_map<const CardDefinition*, int> indexByCard;
    mutable bool cacheReady = false;
};

}  // namespace game
