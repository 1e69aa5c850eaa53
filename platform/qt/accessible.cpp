// SPDX-License-Identifier: GPL-3.0-or-later
// The window's widgets as Qt's accessibility presents them to screen
// readers. Names and descriptions are the widgets' own (the window sets them
// from the system's texts); here the roles, the terminals' text and the
// notifications.
#include "platform/qt/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QWidget>
#include <algorithm>

#include "platform/qt/area_view.h"
#include "platform/qt/main_window.h"
#include "platform/qt/terminal_view.h"

namespace qtfront {

namespace {

// A terminal: its kept rows as shown, the caret where the reader is (the
// console's cursor while an answer is typed).
class TerminalAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TerminalAccessible(TerminalView* view) : QAccessibleWidget(view) {}

  // The console is where answers are typed; the others show output.
  QAccessible::Role role() const override {
    return View()->IsConsole() ? QAccessible::EditableText : QAccessible::Terminal;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiLine = View()->RowCount() > 1;
    s.editable = View()->AwaitsAnswer();
    s.readOnly = !s.editable;
    s.selectableText = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The selection is the mouse's; readers get none.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}

  int cursorPosition() const override { return View()->CaretOffset(); }
  void setCursorPosition(int position) override { View()->ReadAtOffset(position); }
  QString text(int start, int end) const override {
    const QString all = View()->AllText();
    start = std::clamp(start, 0, static_cast<int>(all.size()));
    end = end < 0 ? static_cast<int>(all.size()) : std::clamp(end, start, static_cast<int>(all.size()));
    return all.mid(start, end - start);
  }
  QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
  int characterCount() const override { return static_cast<int>(View()->AllText().size()); }
  QRect characterRect(int offset) const override { return View()->CharacterRect(offset); }
  int offsetAtPoint(const QPoint& point) const override { return View()->OffsetAt(point); }
  void scrollToSubstring(int start, int) override { View()->ReadAtOffset(start); }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return QString();
  }

 private:
  TerminalView* View() const { return static_cast<TerminalView*>(widget()); }
};

// The drawing area: its description says what it shows and follows it.
class AreaAccessible : public QAccessibleWidget {
 public:
  explicit AreaAccessible(AreaView* area) : QAccessibleWidget(area, QAccessible::Canvas) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) return static_cast<AreaView*>(widget())->Description();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* view = qobject_cast<TerminalView*>(object)) return new TerminalAccessible(view);
  if (auto* area = qobject_cast<AreaView*>(object)) return new AreaAccessible(area);
  // The top-level window is a frame, not the scroll area it is made of.
  if (auto* window = qobject_cast<MainWindow*>(object)) {
    return new QAccessibleWidget(window, QAccessible::Window);
  }
  // The panel's separator line is no frame of its own.
  if (auto* line = qobject_cast<QFrame*>(object); line && line->frameShape() == QFrame::HLine) {
    return new QAccessibleWidget(line, QAccessible::Separator);
  }
  if (object && object->isWidgetType() && qobject_cast<Announcer*>(object->parent())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  setObjectName("announcer");
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 1, 1);
  for (QWidget*& slot : slots_) {
    slot = new QWidget(this);
    slot->setGeometry(0, 0, 1, 1);
    slot->setAttribute(Qt::WA_TransparentForMouseEvents);
    slot->hide();
  }
}

void Announcer::Say(const QString& text) {
  if (text.isEmpty() || !QAccessible::isActive()) return;
  QWidget* slot = slots_[static_cast<std::size_t>(next_)];
  next_ = (next_ + 1) % kSlots;
  // Shown anew, with its text as its name: a reader announces a
  // notification that appears.
  slot->hide();
  slot->setAccessibleName(text);
  slot->show();
}

}  // namespace qtfront
