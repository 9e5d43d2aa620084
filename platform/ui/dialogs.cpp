/*
 * Keeps one pointer to the dialog service in use, which ScopedDialogs replaces and its destructor
 * puts back, so nested scopes must end in reverse order. The remembering file dialogs look the
 * service up at each call.
 */
#include "platform/ui/dialogs.h"

#include "platform/ui/win32_dialogs.h"

namespace tarvolin::ui {
namespace {

DialogService* g_current = nullptr;

}  // namespace

DialogService& Dialogs() { return g_current ? *g_current : SystemDialogs(); }

ScopedDialogs::ScopedDialogs(DialogService& dialogs) : previous_(g_current) {
  g_current = &dialogs;
}

ScopedDialogs::~ScopedDialogs() { g_current = previous_; }

std::optional<std::string> RememberingFileDialog::Open() {
  std::optional<std::string> chosen = Dialogs().ShowOpenDialog(args);
  if (chosen) args.file_name = *chosen;
  return chosen;
}

std::optional<std::string> RememberingFileDialog::Save() {
  // A local copy receives the selection, so a cancelled dialog leaves the remembered filter entry
  // alone.
  int filter_index = args.filter_index;
  std::optional<std::string> chosen = Dialogs().ShowSaveDialog(args, &filter_index);
  if (chosen) {
    args.file_name = *chosen;
    args.filter_index = filter_index;
  }
  return chosen;
}

}  // namespace tarvolin::ui
