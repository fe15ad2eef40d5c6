#include "TTesserine.h"

TTesserine::TTesserine() {
    Construct();
}
