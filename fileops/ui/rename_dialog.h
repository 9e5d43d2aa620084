// The dialog that asks for the current file's new name.
// Created hidden at start-up; a command shows it.
#pragma once

#include "platform/ui/form.h"

namespace tarvolin {

class TForm11 : public ui::Form {
 public:
  void Create();
};

}  // namespace tarvolin
