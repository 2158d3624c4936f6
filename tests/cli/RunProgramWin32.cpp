#include "RunProgram.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <stdexcept>
#include <string>

namespace {

// The last error's number and the system's words for it.
std::string LastError()
{
    const DWORD code = GetLastError();
    wchar_t* words = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    std::string text = "error " + std::to_string(code);
    if (words) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, words, -1, nullptr, 0, nullptr, nullptr);
        std::string narrow(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, words, -1, narrow.data(), size, nullptr, nullptr);
        LocalFree(words);
        while (!narrow.empty() && (narrow.back() == '\n' || narrow.back() == '\r' || narrow.back() == ' '))
            narrow.pop_back();
        text += ": " + narrow;
    }
    return text;
}

std::wstring Widened(const std::string& utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

// One argument quoted as the C runtime splits a command line.
std::wstring Quoted(const std::wstring& argument)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// A temporary file that is deleted when its last handle closes.
HANDLE TemporaryFile(const std::string& content)
{
    wchar_t folder[MAX_PATH];
    wchar_t name[MAX_PATH];
    if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"hxo", 0, name))
        throw std::runtime_error("no temporary file name: " + LastError());
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("no temporary file: " + LastError());
    DWORD written = 0;
    if (!content.empty() && !WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr))
        throw std::runtime_error("cannot write a temporary file: " + LastError());
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    return file;
}

std::string Contents(HANDLE file)
{
    std::string all;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    char buffer[1 << 16];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        all.append(buffer, got);
    CloseHandle(file);
    return all;
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& input)
{
    HANDLE in = TemporaryFile(input);
    HANDLE out = TemporaryFile("");
    HANDLE err = TemporaryFile("");

    std::wstring commandLine = Quoted(Widened(program));
    for (const std::string& argument : arguments)
        commandLine += L" " + Quoted(Widened(argument));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        const std::string error = LastError();
        CloseHandle(in);
        CloseHandle(out);
        // What a program that died while starting left on its standard error.
        throw std::runtime_error("cannot start " + program + ": " + error + "; standard error: " + Contents(err));
    }
    CloseHandle(in);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);

    ProgramRun run;
    run.status = static_cast<int>(status);
    run.out = Contents(out);
    run.err = Contents(err);
    return run;
}
