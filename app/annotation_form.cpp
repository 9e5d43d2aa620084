/*
 * Sets the caption and a fixed border first, then creates the window from them.
 */
#include "app/annotation_form.h"

namespace tarvolin {

void TForm6::Create() {
  ui::FormOptions options;
  options.caption = "Annotation maker";
  options.border = ui::BorderStyle::Fixed;
  ui::Form::Create(options);
}

}  // namespace tarvolin
