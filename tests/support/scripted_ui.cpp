/*
 * Implements ScriptedUi as a queue of expected steps. Each message, modal or file dialog call is
 * recorded first, then compared with the step at the front, which is consumed when it matches. A
 * call that does not match fails the test and gets Cancel or an empty file result, without
 * consuming the step; for messages, allowAnyMessage replaces the failure with its answer. The
 * destructor restores the previous Ui and reports each step never reached.
 */
#include "support/scripted_ui.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <new>

namespace lt::test {

ScriptedUi::ScriptedUi() : previous_(setUi(this)) {}

ScriptedUi::~ScriptedUi() {
  setUi(previous_);
  for (const Step& step : steps_) ADD_FAILURE() << "scripted dialog never shown: " << step.name;
}

ScriptedUi& ScriptedUi::expectMessage(const std::string& text, int answer, std::function<void()> meanwhile) {
  steps_.push_back({Step::Kind::Message, text, answer, {}, {}, std::move(meanwhile)});
  return *this;
}

ScriptedUi& ScriptedUi::expectModal(const std::string& formName, std::function<int(QDialog&)> script) {
  steps_.push_back({Step::Kind::Modal, formName, mrOk, std::move(script), {}, {}});
  return *this;
}

ScriptedUi& ScriptedUi::expectFileDialog(FileDialogResult answer) {
  steps_.push_back({Step::Kind::FileDialog, "file dialog", mrOk, {}, std::move(answer), {}});
  return *this;
}

ScriptedUi& ScriptedUi::allowAnyMessage(int answer) {
  anyMessage_ = true;
  anyMessageAnswer_ = answer;
  return *this;
}

int ScriptedUi::message(const MessageRequest& request) {
  messages.push_back(request);
  if (!steps_.empty() && steps_.front().kind == Step::Kind::Message && steps_.front().name == request.text) {
    const int answer = steps_.front().answer;
    // The step is popped before meanwhile runs, so a message raised from inside meanwhile is
    // matched against the following step.
    const std::function<void()> meanwhile = std::move(steps_.front().meanwhile);
    steps_.pop_front();
    if (meanwhile) meanwhile();
    return answer;
  }
  if (anyMessage_) return anyMessageAnswer_;
  ADD_FAILURE() << "unexpected message box: \"" << request.text << "\""
                << (steps_.empty() ? std::string() : " (expected " + steps_.front().name + ")");
  return mrCancel;
}

int ScriptedUi::showModal(QDialog& form) {
  const std::string name = form.objectName().toStdString();
  modals.push_back(name);
  if (steps_.empty() || steps_.front().kind != Step::Kind::Modal || steps_.front().name != name) {
    ADD_FAILURE() << "unexpected modal window: " << name
                  << (steps_.empty() ? std::string() : " (expected " + steps_.front().name + ")");
    return mrCancel;
  }
  auto script = std::move(steps_.front().script);
  steps_.pop_front();
  // A modal step whose script is empty is answered with mrOk.
  return script ? script(form) : mrOk;
}

FileDialogResult ScriptedUi::fileDialog(const FileDialogRequest& request) {
  fileDialogs.push_back(request);
  if (steps_.empty() || steps_.front().kind != Step::Kind::FileDialog) {
    ADD_FAILURE() << "unexpected file dialog: " << request.title
                  << (steps_.empty() ? std::string() : " (expected " + steps_.front().name + ")");
    return {};
  }
  FileDialogResult answer = steps_.front().fileAnswer;
  steps_.pop_front();
  return answer;
}

std::vector<std::string> ScriptedUi::messageTexts() const {
  std::vector<std::string> texts;
  for (const auto& m : messages) texts.push_back(m.text);
  return texts;
}

int OutOfMemoryUi::message(const MessageRequest& request) {
  // Only the first message box throws; it is not recorded and consumes no step, and each later one
  // goes to the script as usual.
  if (!thrown) {
    thrown = true;
    throw std::bad_alloc();
  }
  return ScriptedUi::message(request);
}

}  // namespace lt::test
