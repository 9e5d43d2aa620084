// A combo box that the genre rules can fill and read: the pages' genre boxes.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "tags/genres.h"

namespace tarvolin {

class GenreComboBox : public ui::ComboBox, public GenreBox {
 public:
  int Count() const override { return ui::ComboBox::Count(); }
  std::string Item(int index) const override { return ui::ComboBox::Item(index); }
  int ItemIndex() const override { return ui::ComboBox::ItemIndex(); }
  void SetItemIndex(int index) override { ui::ComboBox::SetItemIndex(index); }
  void Clear() override { ui::ComboBox::Clear(); }
  void Add(const std::string& item) override { ui::ComboBox::Add(item); }
  void AddAll(const std::vector<std::string>& items) override { ui::ComboBox::AddAll(items); }
  void SetSorted(bool sorted) override { ui::ComboBox::SetSorted(sorted); }
};

}  // namespace tarvolin
