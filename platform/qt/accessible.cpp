// SPDX-License-Identifier: GPL-3.0-or-later
// The window's widgets as Qt's accessibility presents them to screen
// readers. Names are the widgets' own (the window sets them from the
// system's texts); here the roles, the terminals' text in spoken form, the
// selector's value, and the announcements.
#include "platform/qt/accessible.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "platform/core/core.h"
#include "platform/core/spoken.h"
#include "platform/qt/area_view.h"
#include "platform/qt/main_window.h"
#include "platform/qt/terminal_view.h"
#include "platform/qt/updown.h"

namespace qtfront {

namespace {

// A text object's selection and editing as readers may ask for them: none.
class NoSelection : public QAccessibleTextInterface {
 public:
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  void setCursorPosition(int) override {}
  void scrollToSubstring(int, int) override {}
  // One run of text without attributes: the whole text. (A range that is
  // empty at the offset makes a reader drop the row's last character.)
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }
  QString text(int start, int end) const override {
    const QString& all = Whole();
    const int size = static_cast<int>(all.size());
    start = std::clamp(start, 0, size);
    end = end < 0 ? size : std::clamp(end, start, size);
    return all.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Whole().size()); }

 protected:
  virtual const QString& Whole() const = 0;
};

// A terminal: its kept rows in spoken form (the console: the answer being
// typed), the caret where the reader is.
class TerminalAccessible : public QAccessibleWidget, public NoSelection {
 public:
  explicit TerminalAccessible(TerminalView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiLine = !View()->IsConsole() && View()->RowCount() > 1;
    s.editable = View()->AwaitsAnswer();
    s.readOnly = !s.editable;
    s.selectableText = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  int cursorPosition() const override { return View()->CaretOffset(); }
  void setCursorPosition(int position) override { View()->ReadAtOffset(position); }
  void scrollToSubstring(int start, int) override { View()->ReadAtOffset(start); }
  QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
  using NoSelection::text;
  QRect characterRect(int offset) const override { return View()->CharacterRect(offset); }
  int offsetAtPoint(const QPoint& point) const override { return View()->OffsetAt(point); }

 private:
  const QString& Whole() const override { return View()->ReaderText(); }
  TerminalView* View() const { return static_cast<TerminalView*>(widget()); }
};

// The selector's field: a spin button whose value a reader hears with what
// it selects (kit::SelectorValueText).
class SelectorAccessible : public QAccessibleWidget, public NoSelection, public QAccessibleValueInterface {
 public:
  SelectorAccessible(QLineEdit* field, UpDownField* updown)
      : QAccessibleWidget(field, QAccessible::SpinBox), updown_(updown) {}
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Whole();
    return QAccessibleWidget::text(t);
  }
  using NoSelection::text;
  int cursorPosition() const override { return 0; }
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }

  QVariant currentValue() const override { return updown_->Value(); }
  void setCurrentValue(const QVariant& value) override { updown_->SetValue(value.toInt()); }
  QVariant maximumValue() const override { return updown_->Maximum(); }
  QVariant minimumValue() const override { return updown_->Minimum(); }
  QVariant minimumStepSize() const override { return 1; }

 private:
  const QString& Whole() const override {
    said_ = updown_->SpokenValue();
    return said_;
  }
  QPointer<UpDownField> updown_;
  mutable QString said_;
};

// The drawing area: its description says what it shows, in spoken form.
class AreaAccessible : public QAccessibleWidget {
 public:
  explicit AreaAccessible(AreaView* area) : QAccessibleWidget(area, QAccessible::Canvas) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) return static_cast<AreaView*>(widget())->Description();
    return QAccessibleWidget::text(t);
  }
};

// What the announcer says: a text object that is never focused. A reader
// speaks text inserted into the focused object or into a child of it when
// the insertion is selected, without a word of its own before it; each
// announcement is inserted selected.
class Speaker : public QWidget {
 public:
  explicit Speaker(QWidget* parent) : QWidget(parent) {
    setObjectName("speaker");
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    show();
  }
  QString said;    // every announcement so far, a line each
  int newest = 0;  // where the newest insertion begins
};

class SpeakerAccessible : public QAccessibleWidget, public NoSelection {
 public:
  explicit SpeakerAccessible(Speaker* speaker) : QAccessibleWidget(speaker, QAccessible::EditableText) {}
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.focusable = false;
    return s;
  }
  void selection(int, int* start, int* end) const override {
    *start = S()->newest;
    *end = static_cast<int>(S()->said.size());
  }
  int selectionCount() const override {
    return S()->newest < static_cast<int>(S()->said.size()) ? 1 : 0;
  }
  int cursorPosition() const override { return static_cast<int>(S()->said.size()); }
  QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
  using NoSelection::text;
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }

 private:
  const QString& Whole() const override { return S()->said; }
  Speaker* S() const { return static_cast<Speaker*>(widget()); }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* view = qobject_cast<TerminalView*>(object)) return new TerminalAccessible(view);
  if (auto* area = qobject_cast<AreaView*>(object)) return new AreaAccessible(area);
  if (auto* field = qobject_cast<QLineEdit*>(object)) {
    if (auto* updown = qobject_cast<UpDownField*>(field->parent())) {
      return new SelectorAccessible(field, updown);
    }
  }
  if (auto* speaker = dynamic_cast<Speaker*>(object)) return new SpeakerAccessible(speaker);
  // The top-level window is a frame, not the scroll area it is made of.
  if (auto* window = qobject_cast<MainWindow*>(object)) {
    return new QAccessibleWidget(window, QAccessible::Window);
  }
  // The panel's separator line is no frame of its own.
  if (auto* line = qobject_cast<QFrame*>(object); line && line->frameShape() == QFrame::HLine) {
    return new QAccessibleWidget(line, QAccessible::Separator);
  }
  return nullptr;
}

// Announcements kept by each speaker before the oldest go.
constexpr int kSpeakerKept = 16384;

}  // namespace

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

Announcer::Announcer(QWidget* window) : QObject(window), window_(window) {}

void Announcer::Say(const QString& text) {
  if (text.isEmpty() || !QAccessible::isActive()) return;
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != window_) return;
  // Each widget that had the focus keeps a speaker of its own: its parent
  // never changes under a reader.
  auto* speaker =
      dynamic_cast<Speaker*>(focus->findChild<QWidget*>("speaker", Qt::FindDirectChildrenOnly));
  if (!speaker) speaker = new Speaker(focus);
  if (speaker->said.size() > kSpeakerKept) {
    QAccessibleTextRemoveEvent removed(speaker, 0, speaker->said);
    speaker->said.clear();
    speaker->newest = 0;
    QAccessible::updateAccessibility(&removed);
  }
  const QString line = (speaker->said.isEmpty() ? QString() : QStringLiteral("\n")) + text;
  const int at = static_cast<int>(speaker->said.size());
  speaker->said += line;
  speaker->newest = at;
  QAccessibleTextInsertEvent inserted(speaker, at, line);
  QAccessible::updateAccessibility(&inserted);
}

void TellValue(QWidget* field, int value) {
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent changed(field, value);
  QAccessible::updateAccessibility(&changed);
}

}  // namespace qtfront
