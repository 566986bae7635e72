// Lets touches pass through the more transparent pixels of an image.
#include "ui/UIAlphatestEdit.h"

namespace plumvale {

void UIAlphatestEdit::Start() {
    if (engine::Image* image = image_target.Get()) image->hitAlphaThreshold = alpha;
}

}  // namespace plumvale
