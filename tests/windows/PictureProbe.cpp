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

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <nlohmann/json.hpp>

#include "platform/forms/Application.h"
#include "windows/QG58u1.h"
#include "windows/QG58uErrMsg.h"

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
  QLineEdit& edit = box.LineEdit();
  QTest::mouseClick(&edit, Qt::LeftButton);
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  if (text.empty()) {
    QTest::keyClick(&edit, Qt::Key_Delete);
  } else {
    QTest::keyClicks(&edit, QString::fromStdString(text));
  }
}

int DrawnPixels(const QImage& picture) {
  int drawn = 0;
  for (int row = 0; row < picture.height(); ++row) {
    for (int col = 0; col < picture.width(); ++col) {
      if (picture.pixelColor(col, row) != Qt::white) ++drawn;
    }
  }
  return drawn;
}

QImage Picture() {
  return QG58f1->Image1->Widget().grab().toImage();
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
    QTest::mouseClick(&QG58f1->buDoIt->Button(), Qt::LeftButton);
    nlohmann::ordered_json answer;
    answer["drawn"] = DrawnPixels(Picture());
    if (QG58ErrMsgF->Visible()) answer["errMsg"] = QG58ErrMsgF->laErr->Caption();
    out += answer.dump() + '\n';
  }
  return true;
}

std::string PictureText(const QImage& picture) {
  std::string text;
  for (int row = 0; row < picture.height(); ++row) {
    for (int col = 0; col < picture.width(); ++col) {
      const QColor colour = picture.pixelColor(col, row);
      text += colour == Qt::white ? '.' : colour == Qt::blue ? '#' : '?';
    }
    text += '\n';
  }
  return text;
}

}  // namespace

int main(int, char** argv) {
  qg58::TApplication application(argv[0]);
  qg58::Application->Initialize();
  qg58::Application->CreateForm(QG58f1);
  qg58::Application->CreateForm(QG58ErrMsgF);
  std::string out;
  bool ok = false;
  QTimer::singleShot(0, [&] {
    ok = QTest::qWaitForWindowExposed(&QG58f1->Window()) && RunCommands(out);
    if (ok) out += PictureText(Picture());
    QTest::mouseClick(&QG58f1->buQuit->Button(), Qt::LeftButton);
  });
  qg58::Application->Run();
  std::fputs(out.c_str(), stdout);
  return ok ? 0 : 1;
}
