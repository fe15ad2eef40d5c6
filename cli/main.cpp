#include "CliRunner.h"
#include "EStorageError.h"
#include "EscapedText.h"
#include "TTemporaryFile.h"

#include <iostream>
#include <vector>

// The one place where the tool's errors end: a usage error prints the usage
// (status 2), any other error its message (status 1). A message may quote a
// file's text or name, so it reaches the terminal escaped. A save cut short
// by Ctrl+C, a kill or a hang-up leaves no half-written file behind.
int main(int ArgumentCount, char** ArgumentValues) {
    RemoveTemporaryFileOnSignals();
    const std::vector<std::string_view> arguments(ArgumentValues + 1,
                                                  ArgumentValues + ArgumentCount);
    try {
        const TCliOptions options = ParseCliOptions(arguments);
        if (options.Help) {
            std::cout << CliUsage();
            return 0;
        }
        RunCli(options, std::cout);
        std::cout.flush();
        return std::cout ? 0 : 1;
    } catch (const EUsageError& error) {
        std::cerr << "tesserine-cli: " << EscapedText(error.what()) << "\n\n" << CliUsage();
        return 2;
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << EscapedText(error.what()) << '\n';
        return 1;
    }
}
