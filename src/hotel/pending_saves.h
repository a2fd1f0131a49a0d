#pragma once

// The saves over two connections (the member accounts at the head office, chain mode) left
// pending by a save whose second commit could not be told, or by a program that stopped between
// its two commits: card payments whose bill is not known saved (stored_value) and one-card bills
// whose card change is not known saved (card_saves). Each resolved against the other database;
// the operator is told of every one taken back or still pending (titled "提示").
namespace pending_saves {

void resolveAndTell();

} // namespace pending_saves
