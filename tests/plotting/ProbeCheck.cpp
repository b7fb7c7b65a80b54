// Runs qg58-probe on a file of requests and compares its answers, line by line and as JSON values,
// with a file of expected answers. An expected bad-request answer may leave out "detail"; the
// probe's answer must then still carry a non-empty one.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

std::vector<std::string> Lines(std::FILE* in) {
  std::vector<std::string> lines;
  std::string line;
  for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool Matches(nlohmann::json answer, const nlohmann::json& expected) {
  if (expected.contains("error") && !expected.contains("detail")) {
    if (!answer.contains("detail") || !answer["detail"].is_string() ||
        answer["detail"].get<std::string>().empty())
      return false;
    answer.erase("detail");
  }
  return answer == expected;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: probe_check PROBE REQUESTS EXPECTED\n";
    return 2;
  }
  const std::string command = std::string("'") + argv[1] + "' < '" + argv[2] + "'";
  std::FILE* probe = popen(command.c_str(), "r");
  if (probe == nullptr) {
    std::perror("popen");
    return 2;
  }
  const std::vector<std::string> answers = Lines(probe);
  if (pclose(probe) != 0) {
    std::cerr << "the probe did not end with exit code 0\n";
    return 1;
  }
  std::ifstream requestsFile(argv[2]);
  std::ifstream expectedFile(argv[3]);
  std::vector<std::string> requests;
  std::vector<std::string> expected;
  for (std::string line; std::getline(requestsFile, line);) requests.push_back(line);
  for (std::string line; std::getline(expectedFile, line);) expected.push_back(line);

  int failures = 0;
  if (answers.size() != expected.size()) {
    std::cerr << answers.size() << " answers, " << expected.size() << " expected\n";
    ++failures;
  }
  for (std::size_t i = 0; i < answers.size() && i < expected.size(); ++i) {
    bool ok = false;
    try {
      ok = Matches(nlohmann::json::parse(answers[i]), nlohmann::json::parse(expected[i]));
    } catch (const nlohmann::json::exception& e) {
      std::cerr << "line " << i + 1 << ": " << e.what() << '\n';
    }
    if (!ok) {
      ++failures;
      std::cerr << "line " << i + 1 << ": " << (i < requests.size() ? requests[i] : "") << '\n'
                << "  answer:   " << answers[i] << '\n'
                << "  expected: " << expected[i] << '\n';
    }
  }
  std::cout << answers.size() << " answers, " << failures << " wrong\n";
  return failures == 0 ? 0 : 1;
}
