#include "platform/form.h"

namespace lt {

Form::Form(const char* className, QWidget* parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(className));
}

int Form::ShowModal() {
  setResult(mrNone);
  return ui().showModal(*this);
}

void Form::setModalResult(int result) {
  done(result);
}

void Form::reject() {
  done(mrCancel);
}

}  // namespace lt
