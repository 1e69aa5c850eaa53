// SPDX-License-Identifier: GPL-3.0-or-later
// The up-down control: an editable field with arrows that step within the
// control's range. The field takes any typed text; the core reads its number
// and steps it.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLineEdit;

namespace kit {
struct Form;
}

namespace qtfront {

class UpDownField : public QWidget {
  Q_OBJECT
 public:
  UpDownField(kit::Form& form, std::string name, QWidget* parent);
  QLineEdit* Field() const { return field_; }
  // Steps the number by one toward `delta`'s sign, as the arrows do.
  void Step(int delta);
  // The names screen readers give the field and its arrows.
  void SetAccessibleNames(const QString& field, const QString& up, const QString& down);
  // Logical pixels per layout pixel: the arrows grow with the field.
  void SetScale(qreal scale);
  // For screen readers the field is a spin button; its value is heard as
  // `spoken` says it (the field's text until set).
  void SetSpokenValue(std::function<QString()> spoken);
  QString SpokenValue() const;
  int Value() const;
  void SetValue(int value);
  int Minimum() const;
  int Maximum() const;

 private:
  kit::Form& form_;
  std::string name_;
  QLineEdit* field_;
  QWidget* up_;
  QWidget* down_;
  std::function<QString()> spoken_;
};

}  // namespace qtfront
