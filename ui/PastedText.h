#pragma once

#include <string>

// The clipboard's text in UTF-8, refused as CheckPastedTextSize refuses it
// before it is converted: a UTF-8 text is never shorter than its count of
// UTF-16 units, so a clipboard over the limit in units is over it in bytes.
std::string PastedText();
