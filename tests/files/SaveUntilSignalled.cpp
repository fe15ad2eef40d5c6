#include "FileReplacement.h"
#include "TOutputFile.h"
#include "TTemporaryFile.h"

#include <csignal>
#include <cstring>
#include <iostream>

#include <unistd.h>

// Usage: save_until_signalled FILE [--ignore-interrupt]
// Starts saving FILE, writes its first bytes, says "writing" on standard
// output and waits there until a signal ends the process. With
// --ignore-interrupt SIGINT is ignored from the start, as under nohup.
int main(int ArgumentCount, char** ArgumentValues) {
    if (ArgumentCount < 2)
        return 2;
    if (ArgumentCount > 2 && std::strcmp(ArgumentValues[2], "--ignore-interrupt") == 0)
        std::signal(SIGINT, SIG_IGN);
    RemoveTemporaryFileOnSignals();
    ReplaceFile(ArgumentValues[1], [](TOutputFile& File) {
        File.Write("the first bytes of the new contents");
        std::cout << "writing" << std::endl;
        for (;;)
            ::pause();
    });
    return 1;
}
