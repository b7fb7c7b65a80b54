// Runs qg58-probe on a file of requests and compares its answers with a file of recorded answers,
// byte for byte: every build of the program, whatever its CPU or its extended type, must give the
// answers of the x87 build exactly as text. The probe's command line comes last, so that an
// emulator can go in front of it.
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string FileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a text; a last line without its '\n' keeps a mark, so that a missing end of line
// is a difference too.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (!text.empty() && text.back() != '\n') lines.back() += " (no end of line)";
  return lines;
}

#ifdef _WIN32
// One argument of a command line in quotes, as Windows programs split their command line: the
// backslashes in front of a quote, or of the closing one, doubled.
std::string Quoted(const std::string& argument) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + '"';
}

// The probe's standard output with the requests on its standard input, read as bytes; -1 as the
// status when it could not be started.
std::string RunProbe(char** command, const char* requests, int& status) {
  status = -1;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE in = CreateFileA(requests, GENERIC_READ, FILE_SHARE_READ, &inherited, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE) {
    std::cerr << "cannot open " << requests << ": error " << GetLastError() << '\n';
    return {};
  }
  HANDLE outRead = nullptr;
  HANDLE outWrite = nullptr;
  if (!CreatePipe(&outRead, &outWrite, &inherited, 0)) {
    std::cerr << "cannot make a pipe: error " << GetLastError() << '\n';
    CloseHandle(in);
    return {};
  }
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  std::string commandLine;
  for (char** argument = command; *argument != nullptr; ++argument) {
    if (argument != command) commandLine += ' ';
    commandLine += Quoted(*argument);
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = outWrite;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  if (!started) std::cerr << "cannot run " << command[0] << ": error " << GetLastError() << '\n';
  CloseHandle(in);
  CloseHandle(outWrite);
  std::string answers;
  if (started) {
    char buffer[4096];
    for (DWORD n = 0; ReadFile(outRead, buffer, sizeof buffer, &n, nullptr) && n != 0;)
      answers.append(buffer, n);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) status = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(outRead);
  return answers;
}
#else
// The probe's standard output with the requests on its standard input; -1 as the status when it
// could not be started or did not end by itself.
std::string RunProbe(char** command, const char* requests, int& status) {
  status = -1;
  int out[2];
  if (pipe(out) != 0) {
    std::perror("pipe");
    return {};
  }
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return {};
  }
  if (child == 0) {
    const int in = open(requests, O_RDONLY);
    if (in < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out[1], STDOUT_FILENO) < 0) _exit(127);
    close(out[0]);
    close(out[1]);
    execvp(command[0], command);
    std::fprintf(stderr, "cannot run %s: %s\n", command[0], std::strerror(errno));
    _exit(127);
  }
  close(out[1]);
  std::string answers;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    answers.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int wstatus = 0;
  while (waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wstatus)) status = WEXITSTATUS(wstatus);
  return answers;
}

#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: probe_check REQUESTS RECORDED PROBE [ARGS...]\n";
    return 2;
  }
  const char* requestsPath = argv[1];
  const std::string recordedText = FileText(argv[2]);
  if (recordedText.empty()) {
    std::cerr << "no recorded answers in " << argv[2] << '\n';
    return 2;
  }
  int status = -1;
  const std::string answerText = RunProbe(argv + 3, requestsPath, status);
  if (status != 0) {
    std::cerr << "the probe did not end with exit code 0\n";
    return 1;
  }
  const std::vector<std::string> requests = Lines(FileText(requestsPath));
  const std::vector<std::string> answers = Lines(answerText);
  const std::vector<std::string> recorded = Lines(recordedText);

  int failures = 0;
  if (answers.size() != recorded.size()) {
    std::cerr << answers.size() << " answers, " << recorded.size() << " recorded\n";
    ++failures;
  }
  for (std::size_t i = 0; i < answers.size() && i < recorded.size(); ++i) {
    if (answers[i] == recorded[i]) continue;
    ++failures;
    std::size_t column = 0;
    while (column < answers[i].size() && column < recorded[i].size() &&
           answers[i][column] == recorded[i][column])
      ++column;
    std::cerr << "line " << i + 1 << ": " << (i < requests.size() ? requests[i] : "") << '\n'
              << "  answer:   " << answers[i] << '\n'
              << "  recorded: " << recorded[i] << '\n'
              << "  first difference at column " << column + 1 << '\n';
  }
  std::cout << answers.size() << " answers, " << failures << " differ from the recorded ones\n";
  return failures == 0 ? 0 : 1;
}
