/*
 * Encodes a bottom-up pixel buffer with libjpeg into a file beside the target, which takes the
 * target's place only once encoding, flushing and closing have succeeded. Encoder errors leave
 * libjpeg by a long jump into Encode and return as its message code; file errors come from errno
 * or a system_error, and both end in Result's code.
 */
#include "jpeg/Jpeg.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <system_error>

#include <jpeglib.h>

#include "scripting/FileSystem.h"

namespace jpeg {

namespace {

constexpr int32_t kFileError = 1000;

// manager must stay the first member: ErrorExit gets only a pointer to it and casts that back to
// the whole Failure.
struct Failure {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void ErrorExit(j_common_ptr info) {
  auto* failure = reinterpret_cast<Failure*>(info->err);
  std::longjmp(failure->jump, 1);
}

void Quiet(j_common_ptr) {}

// Encodes into an open file; no C++ object with a destructor lives across
// the long jump of a refusal.
int32_t Encode(const BottomUpBgr& image, std::FILE* file, int32_t quality) {
  jpeg_compress_struct info;
  Failure failure;
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = ErrorExit;
  failure.manager.output_message = Quiet;
  if (setjmp(failure.jump)) {
    const int32_t code = failure.manager.msg_code;
    jpeg_destroy_compress(&info);
    return code ? code : 1;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  // A negative size becomes 0, which libjpeg refuses as an empty image, instead of a huge unsigned
  // one.
  info.image_width = JDIMENSION(image.width < 0 ? 0 : image.width);
  info.image_height = JDIMENSION(image.height < 0 ? 0 : image.height);
  info.input_components = 3;
  // Set before jpeg_set_defaults, which picks the file's colour space from it.
  info.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines moves next_scanline on; with height 3, scanlines 0, 1, 2 take memory rows
  // 2, 1, 0.
  while (info.next_scanline < info.image_height) {
    // The last row in memory is the top row of the picture.
    const uint8_t* row = image.bits + size_t(info.image_height - 1 - info.next_scanline) * size_t(image.stride);
    JSAMPROW rows[1] = {const_cast<JSAMPROW>(row)};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return 0;
}

}  // namespace

Result SaveBottomUpBgr(const BottomUpBgr& image, const std::string& path, int32_t quality) {
  struct stat old {};
  const bool existed = ::stat(path.c_str(), &old) == 0;
  try {
    scripting::FileBeside beside(path, "part");
    // fclose closes the descriptor its stream holds, so the stream gets a duplicate and that of
    // beside stays open.
    const int fd = ::dup(beside.Descriptor());
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
      const int e = errno;
      if (fd >= 0) ::close(fd);
      return {kFileError + e, false};
    }
    int32_t code =
        image.bits || image.width <= 0 || image.height <= 0 ? Encode(image, file, quality) : kFileError + EFAULT;
    // Flushed before the times are set, as a later write would move the modification time again.
    if (std::fflush(file) != 0 && code == 0) code = kFileError + errno;
    if (code == 0 && existed) {
      // Passed over when it fails: the picture is written all the same.
      const timespec times[2] = {old.st_atim, old.st_mtim};
      (void)::futimens(::fileno(file), times);
    }
    if (std::fclose(file) != 0 && code == 0) code = kFileError + errno;
    if (code != 0) return {code, false};
    beside.Commit();
    return {0, false};
  } catch (const std::system_error& e) {
    return {kFileError + e.code().value(), false};
  }
}

}  // namespace jpeg
