// The file renamer: new names for the listed files, made from their tags or names.
// Created hidden at start-up; a command shows it.
#pragma once

#include "platform/ui/form.h"

namespace tarvolin {

class TForm5 : public ui::Form {
 public:
  void Create();
};

}  // namespace tarvolin
