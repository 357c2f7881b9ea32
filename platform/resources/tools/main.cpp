// kw-resgen: compiles the resource files into id headers and tables at build time.
//   kw-resgen --headers DIR --sources DIR --stamp FILE --depfile FILE file.res...
#include "ResourceCompiler.h"

#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {

std::string depfilePath(const fs::path& p)
{
    std::string out;
    for (char c : p.string()) {
        if (c == ' ' || c == '#' || c == '$') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

} // namespace

// Exits with 2 for a bad command line, 1 for resource errors or an exception, and 0 once the stamp
// step is reached.
int main(int argc, char** argv)
{
    kw::resgen::Options options;
    fs::path stamp, depfile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Captures `i` by reference to consume the option's value: for `--stamp s a.res`, `i` goes
        // from 1 to 2 and the loop resumes at 3.
        auto value = [&]() -> fs::path {
            if (i + 1 >= argc) {
                std::cerr << "kw-resgen: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--headers") {
            options.headerDir = value();
        } else if (arg == "--sources") {
            options.sourceDir = value();
        } else if (arg == "--stamp") {
            stamp = value();
        } else if (arg == "--depfile") {
            depfile = value();
        } else {
            options.inputs.emplace_back(arg);
        }
    }
    if (options.headerDir.empty() || options.sourceDir.empty() || stamp.empty()) {
        std::cerr
            << "usage: kw-resgen --headers DIR --sources DIR --stamp FILE [--depfile FILE] file.res...\n";
        return 2;
    }
    try {
        const kw::resgen::Result result = kw::resgen::compileResources(options);
        for (const std::string& e : result.errors) {
            std::cerr << e << "\n";
        }
        // Returning here leaves the depfile and stamp untouched, so a failed run doesn't look up
        // to date.
        if (!result.ok()) {
            return 1;
        }
        if (!depfile.empty()) {
            // The stamp is the rule's target, and every dependency follows on its own continued
            // line.
            std::string deps = depfilePath(fs::absolute(stamp)) + ":";
            for (const fs::path& d : result.dependencies) {
                deps += " \\\n  " + depfilePath(d);
            }
            kw::resgen::writeIfChanged(depfile, deps + "\n");
        }
        // Comes last and rewrites the file even when its text is the same, which renews its
        // modification time.
        std::ofstream(stamp, std::ios::trunc) << "resources generated\n";
    } catch (const std::exception& e) {
        std::cerr << "kw-resgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
