/*
 * Runs pinzo-cli as a user would and returns its exit code, stdout and stderr in a CliRun. runCli
 * splits the command string with shellWords. On POSIX it single-quotes each word for std::system
 * with both streams redirected to temp files; on Windows it rebuilds a command line with
 * commandLineWord and starts the program with CreateProcessW, handing it the files as inherited
 * handles. Once the child exits, both files are read back with slurp and deleted. The file names
 * come from current_test_info(), so runCli must be called while a gtest test is running.
 */
#pragma once
// Runs pinzo-cli as a user runs it and collects what it printed.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace pinzo::test {

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Reads in binary so CRLF and Shift-JIS bytes reach the test unchanged; a file that fails to open
// yields an empty string.
inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The words of args as a POSIX shell splits them, with '...' for words that
// hold spaces or nothing.
inline std::vector<std::string> shellWords(const std::string& args) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    // A quote toggles quoting and marks a word as started, so '' yields an empty word and ab'c d'
    // yields "abc d". Runs of spaces outside quotes produce no empty words.
    for (const char c : args) {
        if (c == '\'') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

#ifdef _WIN32

inline std::wstring wide(const std::string& utf8) {
    // The first call only measures the converted length, and the second fills a buffer of that
    // size.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

// One argument as the C runtime splits the command line again.
inline std::wstring commandLineWord(const std::wstring& word) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // A run of backslashes matters only before a quote: there it doubles and gains one more to
        // escape the quote, so a\"b becomes "a\\\"b". Anywhere else the run is copied as is.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

#endif

inline CliRun runCli(const std::string& args) {
    // ctest runs the tests side by side, other builds on the machine too:
    // one pair of output files for each test of each process.
#ifdef _WIN32
    const auto pid = static_cast<unsigned long>(GetCurrentProcessId());
#else
    const auto pid = static_cast<unsigned long>(getpid());
#endif
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Two calls in one test reuse these names, which works because each run deletes its files
    // before returning.
    const std::string name =
        std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(pid);
    const auto dir = std::filesystem::temp_directory_path();
    const auto out = dir / ("pinzo-cli-" + name + ".out");
    const auto err = dir / ("pinzo-cli-" + name + ".err");
#ifdef _WIN32
    std::wstring commandLine = commandLineWord(wide(PINZO_CLI));
    for (const std::string& word : shellWords(args)) commandLine += L" " + commandLineWord(wide(word));
    // The handles must be inheritable, and CreateProcessW below passes TRUE to inherit them, for
    // the child to write into these files.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    auto create = [&inherit](const std::filesystem::path& p) {
        return CreateFileW(p.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    };
    const HANDLE outFile = create(out), errFile = create(err);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = outFile;
    startup.hStdError = errFile;
    PROCESS_INFORMATION process{};
    // Stays 255 when the process cannot be started.
    DWORD exitCode = 255;
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        ADD_FAILURE() << "pinzo-cli did not start: " << GetLastError();
    }
    // The handles are closed before slurp reads the files back.
    CloseHandle(outFile);
    CloseHandle(errFile);
    CliRun run{static_cast<int>(exitCode), slurp(out), slurp(err)};
    // The error_code overload keeps remove from throwing when a file is already gone.
    std::error_code ec;
    std::filesystem::remove(out, ec);
    std::filesystem::remove(err, ec);
    return run;
#else
    // Each word gets single quotes so the shell passes it through unchanged, spaces included.
    std::string command = std::string("'") + PINZO_CLI + "'";
    for (const std::string& word : shellWords(args)) command += " '" + word + "'";
    command += " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    // WEXITSTATUS takes the child's exit code out of the wait status that std::system returns.
    CliRun run{WEXITSTATUS(status), slurp(out), slurp(err)};
    std::error_code ec;
    std::filesystem::remove(out, ec);
    std::filesystem::remove(err, ec);
    return run;
#endif
}

}  // namespace pinzo::test
