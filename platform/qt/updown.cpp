// SPDX-License-Identifier: GPL-3.0-or-later
// Up-down control: field text goes to the core as typed; the arrows have the
// core step the number and show its text.
#include "platform/qt/updown.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "platform/core/core.h"
#include "platform/kit.h"
#include "platform/qt/accessible.h"
#include "platform/qt/zoom.h"

namespace qtfront {

namespace {
const QSize kArrowSize(14, 12);  // layout pixels
}  // namespace

UpDownField::UpDownField(kit::Form& form, std::string name, QWidget* parent)
    : QWidget(parent), form_(form), name_(std::move(name)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  field_ = new QLineEdit(this);
  field_->setMaxLength(255);
  // Without a control of this name the field starts empty.
  if (kit::Control* control = form_.Find(name_)) {
    field_->setText(QString::fromStdString(control->value));
  }
  row->addWidget(field_, 1);
  auto* arrows = new QVBoxLayout;
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  auto* up = new QToolButton(this);
  auto* down = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  up->setObjectName("up");
  down->setObjectName("down");
  up_ = up;
  down_ = down;
  for (QToolButton* b : {up, down}) {
    b->setFixedSize(kArrowSize);
    // A held arrow keeps emitting clicked, and each click is one Step.
    b->setAutoRepeat(true);
    // Pressing an arrow leaves the keyboard focus where it was, so typing in the field can go on.
    b->setFocusPolicy(Qt::NoFocus);
    arrows->addWidget(b);
  }
  row->addLayout(arrows);
  // textEdited reports only the user's edits, not setText, so the texts Step and SetValue put in
  // the field don't come back through here.
  connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
    kit::SetControlText(form_, name_, text.toStdString());
    // Value() reads the form, so the core must have the new text first.
    TellValue(field_, Value());
  });
  connect(up, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownField::SetAccessibleNames(const QString& field, const QString& up,
                                     const QString& down) {
  field_->setAccessibleName(field);
  up_->setAccessibleName(up);
  down_->setAccessibleName(down);
}

void UpDownField::SetScale(qreal scale) {
  // Scaled from the layout size each time, not from the current size, so repeated zooming adds up
  // no rounding.
  up_->setFixedSize(ScaledSize(kArrowSize, scale));
  down_->setFixedSize(ScaledSize(kArrowSize, scale));
}

void UpDownField::Step(int delta) {
  // The core changes its control and returns the text to show, so nothing has to be sent back to
  // it.
  field_->setText(QString::fromStdString(kit::StepControl(form_, name_, delta)));
  TellValue(field_, Value());
}

void UpDownField::SetSpokenValue(std::function<QString()> spoken) { spoken_ = std::move(spoken); }

QString UpDownField::SpokenValue() const { return spoken_ ? spoken_() : field_->text(); }

int UpDownField::Value() const { return ControlValue(form_, name_.c_str()); }

void UpDownField::SetValue(int value) {
  // With a range of 1 to 10, 12 becomes "10". Typed text doesn't pass through this clamp. If the
  // control is missing both limits are 0, so the text is "0".
  const std::string text = std::to_string(std::clamp(value, Minimum(), Maximum()));
  field_->setText(QString::fromStdString(text));
  // setText emits no textEdited, so the core has to be told here.
  kit::SetControlText(form_, name_, text);
  TellValue(field_, Value());
}

int UpDownField::Minimum() const {
  const kit::Control* control = form_.Find(name_);
  return control ? control->place.min : 0;
}

int UpDownField::Maximum() const {
  const kit::Control* control = form_.Find(name_);
  return control ? control->place.max : 0;
}

}  // namespace qtfront
