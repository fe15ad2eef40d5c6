#include "TGameOfLife.h"

#include "TCellRules.h"

TGameOfLife::TGameOfLife() {
    Construct();
}

// Decoded as the text of the next generation would be; nothing is counted
// or recorded.
void TGameOfLife::DoMove() {
    TCellRules::NextLife(FGrid, FNextActive);
    StoreNextGeneration();
    FinishDecoding(GridEqualsFirstMatrix());
}
