// Our headers come first: the X headers define macros (None, Bool, True, Status) that would
// otherwise rename our own names.
#include "platform/window/x11/X11SharedImage.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/window/x11/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace zurerer::window {

// Keeps at most one MIT-SHM image and its segment behind a pointer; a moved-from object holds
// none, which Fit rebuilds and the other methods check. Fit reuses an image of the same size, else
// releases the old one and builds the XImage first, then a segment sized from its row stride,
// attached here and in the server, with a sync before success is reported. Release works in
// reverse: the server detaches and syncs before the memory goes, then the XImage is freed without
// its data, which belongs to the segment.
struct X11SharedImage::State {
  XShmSegmentInfo shm{};
  XImage* image = nullptr;
};

X11SharedImage::X11SharedImage() : s_(std::make_unique<State>()) {}
X11SharedImage::~X11SharedImage() = default;
X11SharedImage::X11SharedImage(X11SharedImage&&) noexcept = default;
X11SharedImage& X11SharedImage::operator=(X11SharedImage&&) noexcept = default;

XImage* X11SharedImage::Image() const { return s_ ? s_->image : nullptr; }

unsigned long X11SharedImage::Segment() const { return s_ ? s_->shm.shmseg : 0; }

void X11SharedImage::Release(X11Connection& connection) {
  if (!s_ || !s_->image) return;
  Display* display = connection.XDisplay();
  XShmDetach(display, &s_->shm);
  XSync(display, False);
  // XDestroyImage would free data itself, but these bytes are the segment's, let go by shmdt
  // below.
  s_->image->data = nullptr;
  XDestroyImage(s_->image);
  shmdt(s_->shm.shmaddr);
  s_->image = nullptr;
  s_->shm = XShmSegmentInfo{};
  busy = false;
}

bool X11SharedImage::Fit(X11Connection& connection, void* visual, int depth, int width, int height) {
  if (!s_) s_ = std::make_unique<State>();
  // Only the size decides reuse: another visual or depth at the same size keeps the old image.
  if (s_->image && s_->image->width == width && s_->image->height == height) return true;
  Release(connection);
  if (!connection.SharedMemory()) return false;
  Display* display = connection.XDisplay();
  XShmSegmentInfo& shm = s_->shm;
  XImage* image = XShmCreateImage(display, static_cast<Visual*>(visual), static_cast<unsigned>(depth), ZPixmap,
                                  nullptr, &shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image) return false;
  if (image->bits_per_pixel != 32) {  // rows are written and read as 32-bit pixels
    XDestroyImage(image);
    shm = XShmSegmentInfo{};
    return false;
  }
  // Height rows at the image's stride, e.g. 2560 bytes a row and 480 rows ask for 1228800 bytes.
  shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
  if (shm.shmid < 0) {
    XDestroyImage(image);
    shm = XShmSegmentInfo{};
    return false;
  }
  shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
  shm.readOnly = False;
  X11Connection::ClearError();
  // shmat reports failure as (char*)-1, not null, so the attach is not tried then.
  bool attached = shm.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display, &shm);
  XSync(display, False);
  // The segment goes away with its last user, also if we die.
  shmctl(shm.shmid, IPC_RMID, nullptr);
  if (!attached || X11Connection::LastError()) {
    if (shm.shmaddr != reinterpret_cast<char*>(-1)) shmdt(shm.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    shm = XShmSegmentInfo{};
    connection.SharedMemoryFailed();  // a remote server: every image goes through XPutImage
    return false;
  }
  s_->image = image;
  return true;
}

}  // namespace zurerer::window
