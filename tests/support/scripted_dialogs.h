// Dialogs for tests: the answers are queued in the order the prompts are
// expected, every prompt is recorded, and a prompt that was not expected (or
// an expected one that never came) fails the test. The find dialog is
// played by the test: "the user typed X, match case Y, pressed Find next",
// "the user closed it".
//
// Header only, because it reports through GoogleTest, which only the test
// programs link.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"

namespace tarvolin::ui {

inline std::ostream& operator<<(std::ostream& out, const MessageBoxArgs& args) {
  static const char* const icons[] = {"none", "information", "question", "warning", "error"};
  static const char* const buttons[] = {"OK", "OK+Cancel", "Yes+No", "Yes+No+Cancel"};
  return out << "{\"" << args.text << "\", \"" << args.caption << "\", "
             << icons[static_cast<int>(args.icon)] << ", "
             << buttons[static_cast<int>(args.buttons)] << "}";
}

inline std::ostream& operator<<(std::ostream& out, const FileDialogArgs& args) {
  const FileDialogOptions& o = args.options;
  return out << "{title \"" << args.title << "\", filter \"" << args.filter << "\", ext \""
             << args.default_extension << "\", name \"" << args.file_name << "\", filter entry "
             << args.filter_index << ", options" << (o.overwrite_prompt ? " overwrite-prompt" : "")
             << (o.hide_read_only ? " hide-read-only" : "")
             << (o.path_must_exist ? " path-must-exist" : "")
             << (o.file_must_exist ? " file-must-exist" : "") << (o.resizable ? " resizable" : "")
             << (o.no_recent ? " no-recent" : "") << "}";
}

class ScriptedDialogs : public DialogService {
 public:
  ScriptedDialogs() = default;
  ~ScriptedDialogs() override {
    for (const Answer& answer : answers_)
      ADD_FAILURE() << "An expected " << KindName(answer.kind) << " was never shown";
  }
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // The next prompt is a message box, answered so.
  void AnswerMessage(MessageResult result) { answers_.push_back({Kind::Message, result, {}}); }
  // The next prompt is an open (save) dialog: a file is chosen (possibly an
  // empty name), or it is cancelled. A save dialog's filter entry stays the
  // one it offered unless filter_index chooses another.
  void ChooseOpen(const std::string& path) { answers_.push_back({Kind::Open, {}, path}); }
  void CancelOpen() { answers_.push_back({Kind::Open, {}, std::nullopt}); }
  void ChooseSave(const std::string& path, std::optional<int> filter_index = std::nullopt) {
    answers_.push_back({Kind::Save, {}, path, filter_index});
  }
  void CancelSave() { answers_.push_back({Kind::Save, {}, std::nullopt}); }

  // What was asked, in order.
  const std::vector<MessageBoxArgs>& Messages() const { return messages_; }
  const std::vector<OpenDialogArgs>& OpenDialogs() const { return opens_; }
  const std::vector<SaveDialogArgs>& SaveDialogs() const { return saves_; }
  bool AllAnswered() const { return answers_.empty(); }

  // The user, in the open find dialog: typed text, set the match-case box
  // and pressed "Find Next".
  void UserFinds(const std::string& text, bool match_case) {
    if (!find_open_) {
      ADD_FAILURE() << "Find next pressed while the find dialog is closed";
      return;
    }
    auto on_find = find_events_.on_find;
    if (on_find) on_find(text, match_case);
  }
  // The user closed the find dialog.
  void UserClosesFind() {
    if (!find_open_) {
      ADD_FAILURE() << "The find dialog was closed while it was not open";
      return;
    }
    EndFind();
  }
  // How often the find dialog was shown (or brought to the front), and
  // closed by the program.
  int FindShows() const { return find_shows_; }
  int FindClosesByProgram() const { return find_program_closes_; }

  // Runs while each message box is shown, before it is answered: what the
  // user does meanwhile, or a look at the state the box was asked in.
  std::function<void(const MessageBoxArgs&)> while_shown;

  MessageResult ShowMessage(const MessageBoxArgs& args) override {
    messages_.push_back(args);
    if (while_shown) while_shown(args);
    std::optional<Answer> answer = Take(Kind::Message, args);
    if (!answer) return MessageResult::Cancel;
    if (args.buttons == MessageButtons::Ok && answer->result != MessageResult::Ok) {
      ADD_FAILURE() << "Cancel scripted for a message box with only OK: " << args;
      return MessageResult::Ok;
    }
    const bool yes_or_no =
        answer->result == MessageResult::Yes || answer->result == MessageResult::No;
    if (args.buttons == MessageButtons::YesNoCancel) return answer->result;  // any of the four
    if (yes_or_no != (args.buttons == MessageButtons::YesNo)) {
      ADD_FAILURE() << "An answer scripted that the message box does not offer: " << args;
      return args.buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Cancel;
    }
    return answer->result;
  }
  std::optional<std::string> ShowOpenDialog(const OpenDialogArgs& args) override {
    opens_.push_back(args);
    std::optional<Answer> answer = Take(Kind::Open, args);
    return answer ? answer->path : std::nullopt;
  }
  std::optional<std::string> ShowSaveDialog(const SaveDialogArgs& args,
                                            int* filter_index = nullptr) override {
    saves_.push_back(args);
    std::optional<Answer> answer = Take(Kind::Save, args);
    if (!answer || !answer->path) return std::nullopt;
    if (filter_index) *filter_index = answer->filter_index.value_or(args.filter_index);
    return answer->path;
  }
  void ShowFindDialog(FindDialogEvents events) override {
    find_events_ = std::move(events);
    find_open_ = true;
    ++find_shows_;
  }
  void CloseFindDialog() override {
    if (!find_open_) return;
    ++find_program_closes_;
    EndFind();
  }
  bool FindDialogOpen() const override { return find_open_; }

 private:
  enum class Kind { Message, Open, Save };
  struct Answer {
    Kind kind;
    MessageResult result;
    std::optional<std::string> path;
    std::optional<int> filter_index;
  };

  static const char* KindName(Kind kind) {
    switch (kind) {
      case Kind::Message:
        return "message box";
      case Kind::Open:
        return "open dialog";
      case Kind::Save:
        return "save dialog";
    }
    return "";
  }

  template <typename Args>
  std::optional<Answer> Take(Kind kind, const Args& args) {
    if (answers_.empty()) {
      ADD_FAILURE() << "Unexpected " << KindName(kind) << ": " << args;
      return std::nullopt;
    }
    if (answers_.front().kind != kind) {
      ADD_FAILURE() << "Unexpected " << KindName(kind)
                    << " (expected: " << KindName(answers_.front().kind) << "): " << args;
      return std::nullopt;
    }
    Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  void EndFind() {
    find_open_ = false;
    auto on_close = find_events_.on_close;
    if (on_close) on_close();
  }

  std::deque<Answer> answers_;
  std::vector<MessageBoxArgs> messages_;
  std::vector<OpenDialogArgs> opens_;
  std::vector<SaveDialogArgs> saves_;
  FindDialogEvents find_events_;
  bool find_open_ = false;
  int find_shows_ = 0;
  int find_program_closes_ = 0;
};

}  // namespace tarvolin::ui
