// The image list: pictures of one size (16 by 16 pixels unless set before
// the first one is added), found by 1-based number or by key, for the tree
// and list views and the buttons that show them. It shows nothing itself.
#pragma once

#include <memory>
#include <string>

#include "forms/Control.h"
#include "forms/KeyedItems.h"
#include "forms/Picture.h"

namespace forms {

class ListImage : public KeyedItem {
 public:
  ListImage(std::string key, std::shared_ptr<forms::Picture> picture)
      : KeyedItem(std::move(key)), picture_(std::move(picture)) {}
  const std::shared_ptr<forms::Picture>& Picture() const { return picture_; }
  const std::string& Tag() const { return tag_; }
  void setTag(std::string v) { tag_ = std::move(v); }

 private:
  std::shared_ptr<forms::Picture> picture_;
  std::string tag_;
};

class ImageList : public Control {
 public:
  ImageList();
  int32_t ImageWidth() const { return width_; }
  int32_t ImageHeight() const { return height_; }
  // Only while the list is empty (380 otherwise, or for a size below 1).
  void setImageWidth(int32_t v);
  void setImageHeight(int32_t v);
  // The colour that shows as transparent while UseMaskColor is True.
  OleColor MaskColor() const { return maskColor_; }
  void setMaskColor(OleColor v) { maskColor_ = v; }
  bool UseMaskColor() const { return useMaskColor_; }
  void setUseMaskColor(bool v) { useMaskColor_ = v; }

  // Adds a picture at a 1-based position (0 for the end) under a key ("" for
  // none). A key already used raises 35602, a position beyond Count + 1
  // 35600, no picture 481 "Invalid picture".
  std::shared_ptr<ListImage> Add(int32_t index, const std::string& key, std::shared_ptr<forms::Picture> picture);
  int32_t Count() const { return images_.Count(); }
  // By number (35600 outside the images) or by key (35601 "Element not
  // found" when no image has it).
  std::shared_ptr<ListImage> Item(const automation::Variant& indexOrKey) const { return images_.Item(indexOrKey); }
  // The picture a view names by key or number; nullptr for an empty or
  // missing value or one the list does not hold.
  std::shared_ptr<forms::Picture> PictureOf(const automation::Variant& indexOrKey) const;
  void Remove(const automation::Variant& indexOrKey);
  void Clear();
  // Counts the changes of the pictures, for the views that show them.
  uint64_t Revision() const { return revision_; }

 private:
  KeyedItems<ListImage> images_;
  int32_t width_ = 16, height_ = 16;
  OleColor maskColor_ = 0xC0C0C0;
  bool useMaskColor_ = true;
  uint64_t revision_ = 0;
};

}  // namespace forms
