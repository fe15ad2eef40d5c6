#include "TGameOfLife.h"

#include "EngineLimits.h"
#include "TCellRules.h"

TGameOfLife::TGameOfLife() {
    Construct();
}

void TGameOfLife::SetRule(const std::string& Value) {
    const std::optional<TLifeRule> rule = TLifeRule::Parse(Value);
    if (!rule)
        throw EPropertyValueError("''" + Value + "'' is not a valid rule");
    FRule = *rule;
}

// Decoded as the text of the next generation would be; nothing is counted
// or recorded.
void TGameOfLife::DoMove() {
    TCellRules::NextRule(FGrid, FNextActive, FRule, FTorus);
    StoreNextGeneration();
    FinishDecoding(GridEqualsFirstMatrix());
}
