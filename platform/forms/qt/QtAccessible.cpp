#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QString>

#include "platform/forms/qt/QtPeers.h"

namespace qg58::qt {

namespace {

// A piece of the text, from start to end.
struct Span {
  int start;
  int end;
};

bool IsSpace(const QString& text, int at) {
  return text.at(at).isSpace();
}

// The end of the character that starts at `at`: a surrogate pair is one character.
int CharacterEnd(const QString& text, int at) {
  if (at + 1 < text.size() && text.at(at).isHighSurrogate() && text.at(at + 1).isLowSurrogate())
    return at + 2;
  return at + 1;
}

// Where the piece of the given kind after the one that starts at `at` starts. Words are runs of
// non-space characters with the spaces after them; a sentence ends after a full stop, a question
// or an exclamation mark that a space or the text's end follows, with those spaces; the box's one
// line is its only line and paragraph.
int NextStart(const QString& text, int at, QAccessible::TextBoundaryType boundary) {
  const int length = static_cast<int>(text.size());
  switch (boundary) {
    case QAccessible::CharBoundary:
      return CharacterEnd(text, at);
    case QAccessible::WordBoundary: {
      int next = at;
      while (next < length && !IsSpace(text, next)) ++next;
      while (next < length && IsSpace(text, next)) ++next;
      return next;
    }
    case QAccessible::SentenceBoundary: {
      int next = at;
      while (next < length) {
        const QChar c = text.at(next++);
        if ((c == '.' || c == '?' || c == '!') && (next == length || IsSpace(text, next))) break;
      }
      while (next < length && IsSpace(text, next)) ++next;
      return next;
    }
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
    case QAccessible::NoBoundary:
      break;
  }
  return length;
}

// The piece of the given kind that holds `offset`. At the text's end it is the last piece, but
// for a character, of which none is there.
Span SpanAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
  const int length = static_cast<int>(text.size());
  if (offset == length && (boundary == QAccessible::CharBoundary || length == 0))
    return {length, length};
  Span span{0, NextStart(text, 0, boundary)};
  while (span.end <= offset && span.end < length)
    span = {span.end, NextStart(text, span.end, boundary)};
  return span;
}

// The accessible object of an entry box. Qt 6.4's own answers a screen reader's question for the
// word or sentence at the text's end by spinning for ever, and gives text attributes that cover
// one character at most, from which a screen reader reads the value short. This one answers every
// question about the text at every offset with the pieces above, and gives the whole text one run
// of attributes; the rest is Qt's widget object.
class EntryBoxAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
 public:
  explicit EntryBoxAccessible(QLineEdit* edit)
      : QAccessibleWidget(edit, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Edit().isReadOnly();
    state.readOnly = Edit().isReadOnly();
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Edit().text();
    return QAccessibleWidget::text(kind);
  }

  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind == QAccessible::Value) Edit().setText(text);
  }

  // The text.
  QString text(int startOffset, int endOffset) const override {
    return Edit().text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Edit().text().size()); }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                       int* endOffset) const override {
    const QString text = Edit().text();
    if (!Valid(text, offset)) return Nothing(startOffset, endOffset);
    return Piece(text, SpanAt(text, Resolved(offset), boundary), startOffset, endOffset);
  }

  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                           int* endOffset) const override {
    const QString text = Edit().text();
    if (!Valid(text, offset)) return Nothing(startOffset, endOffset);
    const Span at = SpanAt(text, Resolved(offset), boundary);
    if (at.start == 0) return Piece(text, {0, 0}, startOffset, endOffset);
    return Piece(text, SpanAt(text, at.start - 1, boundary), startOffset, endOffset);
  }

  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                          int* endOffset) const override {
    const QString text = Edit().text();
    if (!Valid(text, offset)) return Nothing(startOffset, endOffset);
    const Span at = SpanAt(text, Resolved(offset), boundary);
    if (at.end == text.size()) return Piece(text, {at.end, at.end}, startOffset, endOffset);
    return Piece(text, SpanAt(text, at.end, boundary), startOffset, endOffset);
  }

  // A box's text is all in the box's one font and colour.
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    const QString text = Edit().text();
    if (!Valid(text, offset)) return Nothing(startOffset, endOffset);
    *startOffset = 0;
    *endOffset = static_cast<int>(text.size());
    return QString();
  }

  // The caret and the selection.
  int cursorPosition() const override { return Edit().cursorPosition(); }
  void setCursorPosition(int position) override { Edit().setCursorPosition(position); }
  int selectionCount() const override { return Edit().hasSelectedText() ? 1 : 0; }
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    if (selectionIndex != 0 || !Edit().hasSelectedText()) {
      *startOffset = *endOffset = 0;
      return;
    }
    *startOffset = Edit().selectionStart();
    *endOffset = Edit().selectionEnd();
  }
  void addSelection(int startOffset, int endOffset) override {
    Edit().setSelection(startOffset, endOffset - startOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Edit().deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) addSelection(startOffset, endOffset);
  }

  // Where the characters stand on the screen, measured from the caret, which Qt places with the
  // box's margins and its scrolling.
  QRect characterRect(int offset) const override {
    const QLineEdit& edit = Edit();
    const QString text = edit.text();
    if (offset < 0 || offset >= text.size()) return QRect();
    const QFontMetrics metrics(edit.font());
    const QRect caret = CaretRect(edit);
    const int left = caret.center().x() + metrics.horizontalAdvance(text.left(offset)) -
                     metrics.horizontalAdvance(text.left(edit.cursorPosition()));
    const int width =
        metrics.horizontalAdvance(text.mid(offset, CharacterEnd(text, offset) - offset));
    return QRect(edit.mapToGlobal(QPoint(left, caret.top())), QSize(width, caret.height()));
  }
  int offsetAtPoint(const QPoint& point) const override {
    QLineEdit& edit = Edit();
    const QPoint inside = edit.mapFromGlobal(point);
    if (!edit.rect().contains(inside)) return -1;
    return edit.cursorPositionAt(inside);
  }
  void scrollToSubstring(int startIndex, int endIndex) override {
    Edit().setCursorPosition(endIndex);
    Edit().setCursorPosition(startIndex);
  }

  // Editing.
  void deleteText(int startOffset, int endOffset) override {
    Edit().setText(Edit().text().remove(startOffset, endOffset - startOffset));
  }
  void insertText(int offset, const QString& text) override {
    Edit().setText(Edit().text().insert(offset, text));
  }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    Edit().setText(Edit().text().replace(startOffset, endOffset - startOffset, text));
  }

 private:
  // QLineEdit tells its caret's rectangle to its subclasses alone.
  struct CaretAccess : QLineEdit {
    static QRect Of(const QLineEdit& edit) { return (edit.*(&CaretAccess::cursorRect))(); }
  };
  static QRect CaretRect(const QLineEdit& edit) { return CaretAccess::Of(edit); }

  QLineEdit& Edit() const { return *static_cast<QLineEdit*>(widget()); }

  // Offsets run from 0 to the text's length; -2 is where the caret is.
  bool Valid(const QString& text, int offset) const {
    return offset == -2 || (offset >= 0 && offset <= text.size());
  }
  int Resolved(int offset) const { return offset == -2 ? Edit().cursorPosition() : offset; }

  static QString Piece(const QString& text, Span span, int* startOffset, int* endOffset) {
    *startOffset = span.start;
    *endOffset = span.end;
    return text.mid(span.start, span.end - span.start);
  }
  static QString Nothing(int* startOffset, int* endOffset) {
    *startOffset = *endOffset = -1;
    return QString();
  }
};

QAccessibleInterface* EntryBoxFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("QLineEdit") && object->isWidgetType())
    return new EntryBoxAccessible(static_cast<QLineEdit*>(object));
  return nullptr;
}

}  // namespace

void InstallAccessibleObjects() {
  QAccessible::installFactory(EntryBoxFactory);
}

}  // namespace qg58::qt
