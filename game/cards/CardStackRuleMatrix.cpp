/*
 * Turns authored lists of accepted kinds into a square grid of yes/no cells and answers placement
 * questions from it. The card list gives both axes their order, so a kind's index is its row when
 * it receives and its column when it is dragged. CanPlace finds those indices through a lookup
 * that is rebuilt on demand after the card list changes. Edits to cells leave the lookup alone,
 * because they move no index.
 */
#include "game/cards/CardStackRuleMatrix.h"

#include <algorithm>
#include <unordered_set>

namespace game {

void CardStackRuleMatrix::AuthoredRow::DeclareFields(engine::FieldList<AuthoredRow>& fields) {
    fields.Add("card", &AuthoredRow::card).Add("accepts", &AuthoredRow::accepts).Unique();
}

void CardStackRuleMatrix::DeclareFields(engine::FieldList<CardStackRuleMatrix>& fields) {
    fields.Add("cards", &CardStackRuleMatrix::cards).Unique().Add("rows", &CardStackRuleMatrix::authoredRows).Unique({"card"});
}

// Starts from an empty grid, so every pair that is not authored is refused. It stops at the first
// unknown or null kind with a path such as rows[2].accepts[0], and keeps the authored rows unless
// all of them were applied.
bool CardStackRuleMatrix::FinishLoading(std::string& error) {
    rows.clear();
    EnsureDimensions();
    // The lookup is searched directly below, so it has to be rebuilt here from the loaded card
    // list.
    cacheReady = false;
    EnsureCache();
    for (size_t i = 0; i < authoredRows.size(); ++i) {
        const AuthoredRow& authored = authoredRows[i];
        auto receiving = indexByCard.find(authored.card);
        if (!authored.card || receiving == indexByCard.end()) {
            error = "rows[" + std::to_string(i) + "].card: the kind is not listed in cards";
            return false;
        }
        for (size_t j = 0; j < authored.accepts.size(); ++j) {
            auto dragged = indexByCard.find(authored.accepts[j]);
            if (!authored.accepts[j] || dragged == indexByCard.end()) {
                error = "rows[" + std::to_string(i) + "].accepts[" + std::to_string(j) +
                        "]: the kind is not listed in cards";
                return false;
            }
            SetAllowed(receiving->second, dragged->second, true);
        }
    }
    authoredRows.clear();
    return true;
}

// Order matters: A on B and B on A are separate cells. Null or unlisted kinds are refused, and the
// bounds are checked because this const call cannot resize the grid.
bool CardStackRuleMatrix::CanPlace(const CardDefinition* receivingCard,
                                   const CardDefinition* draggedCard) const {
    if (!receivingCard || !draggedCard) {
        return false;
    }
    EnsureCache();
    auto r = indexByCard.find(receivingCard);
    auto c = indexByCard.find(draggedCard);
    if (r == indexByCard.end() || c == indexByCard.end() || !Inside(r->second, rows.size())) {
        return false;
    }
    const std::vector<bool>& allowed = rows[static_cast<size_t>(r->second)].allowed;
    return Inside(c->second, allowed.size()) && allowed[static_cast<size_t>(c->second)];
}

const CardDefinition* CardStackRuleMatrix::GetCard(int index) const {
    return Inside(index, cards.size()) ? cards[static_cast<size_t>(index)] : nullptr;
}

// Row and column stay in place, so the new kind takes over the permissions of the one it replaces.
void CardStackRuleMatrix::SetCard(int index, const CardDefinition* card) {
    if (!Inside(index, cards.size())) {
        return;
    }
    cards[static_cast<size_t>(index)] = card;
    cacheReady = false;
}

void CardStackRuleMatrix::AddCard(const CardDefinition* card) {
    cards.push_back(card);
    EnsureDimensions();
    cacheReady = false;
}

void CardStackRuleMatrix::RemoveCardAt(int index) {
    if (!Inside(index, cards.size())) {
        return;
    }
    auto at = static_cast<std::ptrdiff_t>(index);
    cards.erase(cards.begin() + at);
    if (Inside(index, rows.size())) {
        rows.erase(rows.begin() + at);
    }
    // The same column must go from every row, or the later cells would belong to the wrong kinds.
    // Removing index 1 of A, B, C moves C to index 1 and its cell (0,2) to (0,1).
    for (RuleRow& row : rows) {
        if (Inside(index, row.allowed.size())) {
            row.allowed.erase(row.allowed.begin() + at);
        }
    }
    EnsureDimensions();
    cacheReady = false;
}

// Not const, because it may first have to grow the grid; after that each row is as wide as the
// card list, so checking the column against cards is enough.
bool CardStackRuleMatrix::GetAllowed(int row, int column) {
    EnsureDimensions();
    return Inside(row, rows.size()) && Inside(column, cards.size()) &&
           rows[static_cast<size_t>(row)].allowed[static_cast<size_t>(column)];
}

void CardStackRuleMatrix::SetAllowed(int row, int column, bool value) {
    EnsureDimensions();
    if (Inside(row, rows.size()) && Inside(column, cards.size())) {
        rows[static_cast<size_t>(row)].allowed[static_cast<size_t>(column)] = value;
    }
}

// Null entries are skipped, so several empty slots do not count as duplicates.
bool CardStackRuleMatrix::HasDuplicateCards() const {
    std::unordered_set<const CardDefinition*> seen;
    for (const CardDefinition* card : cards) {
        if (card && !seen.insert(card).second) {
            return true;
        }
    }
    return false;
}

// Existing cells keep their values, new ones start as refused, and surplus ones are cut from the
// end.
void CardStackRuleMatrix::EnsureDimensions() {
    rows.resize(cards.size());
    for (RuleRow& row : rows) {
        row.allowed.resize(cards.size(), false);
    }
}

void CardStackRuleMatrix::EnsureCache() const {
    if (cacheReady) {
        return;
    }
    indexByCard.clear();
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i]) {
            indexByCard.emplace(cards[i], static_cast<int>(i));  // the first of a duplicated kind wins
        }
    }
    cacheReady = true;
}

}  // namespace game
