// orvik_rc: compiles a resource script into a C++ source.
//   orvik_rc [-I folder]... [--register-function name] [--depfile file] -o output.cpp script.rc
#include "Script.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

// The value 2 marks a wrong command line, while a failed compile or write ends with 1. Callers
// pass it straight on with "return usage()".
int usage()
{
    std::cerr << "usage: orvik_rc [-I folder]... [--register-function name] [--depfile file] -o output.cpp script.rc\n";
    return 2;
}

// Make's rule syntax: blanks in names escaped.
std::string depName(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '#') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

bool writeWhole(const std::string& path, const std::string& text)
{
    // The text goes to a temporary name first, so the real name gets the new text only once it is
    // complete.
    std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Writes are buffered, so a full disk may show up only at this flush.
        if (!out.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> includes;
    std::string output, script, depfile;
    rc::WriteOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves the loop's own i forward, so the value is not read again as an option; false means
        // the command line ended too early.
        auto value = [&](std::string& to) {
            if (i + 1 >= argc) return false;
            to = argv[++i];
            return true;
        };
        if (a == "-I") {
            std::string d;
            if (!value(d)) return usage();
            includes.push_back(d);
        } else if (a.rfind("-I", 0) == 0 && a.size() > 2)
            includes.push_back(a.substr(2));
        else if (a == "-o") {
            if (!value(output)) return usage();
        } else if (a == "--register-function") {
            if (!value(options.registerFunction)) return usage();
        } else if (a == "--depfile") {
            if (!value(depfile)) return usage();
        } else if (!a.empty() && a[0] == '-')
            return usage();
        else if (script.empty())
            script = a;
        else
            return usage();
    }
    if (script.empty() || output.empty()) return usage();
    try {
        rc::Script s = rc::CompileScript(script, includes);
        // "res/app.rc" gives "app.rc". Without a slash find_last_of returns npos, and npos + 1
        // wraps to 0, which keeps the whole name.
        options.sourceName = script.substr(script.find_last_of('/') + 1);
        if (!writeWhole(output, rc::WriteCpp(s, options))) {
            std::cerr << output << ": error: cannot write the output\n";
            return 1;
        }
        if (!depfile.empty()) {
            std::string deps = depName(output) + ":";
            for (const auto& d : s.dependencies) deps += " \\\n  " + depName(d);
            deps += "\n";
            std::ofstream out(depfile, std::ios::trunc);
            out << deps;
        }
    } catch (const rc::ScriptError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
