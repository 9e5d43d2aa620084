#include "fileops/ui/rename_dialog.h"

namespace tarvolin {

void TForm11::Create() {
  ui::FormOptions options;
  options.caption = "Rename file";
  options.border = ui::BorderStyle::Fixed;
  ui::Form::Create(options);
}

}  // namespace tarvolin
