#include "CliRunner.h"
#include "EStorageError.h"
#include "TTemporaryFile.h"

#include <iostream>
#include <vector>

// The one place where the tool's errors end: a usage error prints the usage
// (status 2), any other error its message (status 1). A save cut short by
// Ctrl+C or a kill leaves no half-written file behind.
int main(int ArgumentCount, char** ArgumentValues) {
    RemoveTemporaryFileOnSignals();
    const std::vector<std::string_view> Arguments(ArgumentValues + 1,
                                                  ArgumentValues + ArgumentCount);
    try {
        const TCliOptions Options = ParseCliOptions(Arguments);
        if (Options.Help) {
            std::cout << CliUsage();
            return 0;
        }
        RunCli(Options, std::cout);
        std::cout.flush();
        return std::cout ? 0 : 1;
    } catch (const EUsageError& Error) {
        std::cerr << "tesserine-cli: " << Error.what() << "\n\n" << CliUsage();
        return 2;
    } catch (const std::exception& Error) {
        std::cout.flush();
        std::cerr << Error.what() << '\n';
        return 1;
    }
}
