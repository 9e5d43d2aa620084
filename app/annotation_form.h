// The annotation maker: a text of the listed tracks for a cover.
// Created hidden at start-up; a command shows it.
#pragma once

#include "platform/ui/form.h"

namespace tarvolin {

class TForm6 : public ui::Form {
 public:
  void Create();
};

}  // namespace tarvolin
