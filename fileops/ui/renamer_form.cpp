/*
 * Creates a fixed-border form captioned "Rename Files", without adding any controls.
 */
#include "fileops/ui/renamer_form.h"

namespace tarvolin {

void TForm5::Create() {
  ui::FormOptions options;
  options.caption = "Rename Files";
  options.border = ui::BorderStyle::Fixed;
  ui::Form::Create(options);
}

}  // namespace tarvolin
