// The whole program driven as a user would, for comparing the picture between builds: starts as
// qg58 does, then for each line of standard input (a JSON object of entry texts by box name) types
// those texts into their boxes and clicks "&Do It", and quits. It prints one line a command (how
// many pixels of the picture are not white, and the error window's text while it shows), then the
// picture control as painted, one line of text a row: '.' white, '#' blue, '?' any other colour.
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "app/forms/QG58u1.h"
#include "app/forms/QG58uErrMsg.h"
#include "platform/forms/Application.h"
#include "tests/driver/Driver.h"

namespace {

using qg58::QG58ErrMsgF;
using qg58::QG58f1;

// The main window's entry box of that name; none for any other control or name.
qg58::TEdit* BoxNamed(const std::string& name) {
  for (const qg58::EntryBoxInfo& entry : qg58::EntryBoxes) {
    if (name == entry.name) return dynamic_cast<qg58::TEdit*>(QG58f1->FindComponent(entry.name));
  }
  return nullptr;
}

// Selects the box's text and types the new one over it.
void TypeInto(qg58::TEdit& box, const std::string& text) {
  qg58::driver::Click(box);
  qg58::driver::Key(box, "Ctrl+A");
  if (text.empty()) {
    qg58::driver::Key(box, "Delete");
  } else {
    qg58::driver::Type(box, text);
  }
}

int DrawnPixels(const qg58::driver::Picture& picture) {
  int drawn = 0;
  for (qg58::TColor colour : picture.pixels) drawn += colour != qg58::clWhite;
  return drawn;
}

qg58::driver::Picture Picture() {
  return qg58::driver::Shown(*QG58f1->Image1);
}

// Runs the commands of standard input; false on a line that is not a command.
bool RunCommands(std::string& out) {
  int number = 0;
  for (std::string line; std::getline(std::cin, line);) {
    ++number;
    nlohmann::json command;
    try {
      command = nlohmann::json::parse(line);
    } catch (const nlohmann::json::exception& e) {
      std::cerr << "line " << number << ": " << e.what() << '\n';
      return false;
    }
    if (!command.is_object()) {
      std::cerr << "line " << number << ": not an object of entry texts\n";
      return false;
    }
    for (const auto& [name, text] : command.items()) {
      qg58::TEdit* box = BoxNamed(name);
      if (box == nullptr || !text.is_string()) {
        std::cerr << "line " << number << ": \"" << name << "\" is not an entry box with a text\n";
        return false;
      }
      TypeInto(*box, text.get<std::string>());
    }
    qg58::driver::Click(*QG58f1->buDoIt);
    nlohmann::ordered_json answer;
    answer["drawn"] = DrawnPixels(Picture());
    if (QG58ErrMsgF->Visible()) answer["errMsg"] = QG58ErrMsgF->laErr->Caption();
    out += answer.dump() + '\n';
  }
  return true;
}

std::string PictureText(const qg58::driver::Picture& picture) {
  std::string text;
  for (int row = 0; row < picture.height; ++row) {
    for (int col = 0; col < picture.width; ++col) {
      const qg58::TColor colour = picture.At(col, row);
      text += colour == qg58::clWhite ? '.' : colour == qg58::clBlue ? '#' : '?';
    }
    text += '\n';
  }
  return text;
}

}  // namespace

int main(int, char** argv) {
#ifdef _WIN32
  // The commands and the picture pass as they are, as on every other system: no "\r\n" for "\n".
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  qg58::TApplication application(argv[0]);
  qg58::Application->Initialize();
  qg58::Application->CreateForm(QG58f1);
  qg58::Application->CreateForm(QG58ErrMsgF);
  std::string out;
  bool ok = false;
  qg58::driver::Later(0, [&] {
    ok = qg58::driver::WaitExposed(*QG58f1) && RunCommands(out);
    if (ok) out += PictureText(Picture());
    qg58::driver::Click(*QG58f1->buQuit);
  });
  qg58::Application->Run();
  std::fputs(out.c_str(), stdout);
  return ok ? 0 : 1;
}
