#include "jpeg/Jpeg.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace jpeg {

namespace {

constexpr int32_t kFileError = 1000;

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
  info.image_width = JDIMENSION(image.width < 0 ? 0 : image.width);
  info.image_height = JDIMENSION(image.height < 0 ? 0 : image.height);
  info.input_components = 3;
  info.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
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

// A file beside path that no one else has: path, ".", the process and a count.
int OpenBeside(const std::string& path, std::string& temp) {
  static std::atomic<uint32_t> count{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + ".~" + std::to_string(::getpid()) + "." + std::to_string(count++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

Result SaveBottomUpBgr(const BottomUpBgr& image, const std::string& path, int32_t quality) {
  struct stat old {};
  const bool existed = ::stat(path.c_str(), &old) == 0;
  std::string temp;
  int fd = OpenBeside(path, temp);
  if (fd < 0) return {kFileError + errno, false};
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    const int e = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return {kFileError + e, false};
  }
  int32_t code = image.bits || image.width <= 0 || image.height <= 0 ? Encode(image, file, quality) : kFileError + EFAULT;
  if (std::fflush(file) != 0 && code == 0) code = kFileError + errno;
  if (code == 0 && existed) {
    // Failures here are passed over: the picture is written all the same.
    (void)::fchmod(::fileno(file), old.st_mode & 07777);
    const timespec times[2] = {old.st_atim, old.st_mtim};
    (void)::futimens(::fileno(file), times);
  }
  if (std::fclose(file) != 0 && code == 0) code = kFileError + errno;
  if (code == 0 && ::rename(temp.c_str(), path.c_str()) != 0) code = kFileError + errno;
  if (code != 0) ::unlink(temp.c_str());
  return {code, false};
}

}  // namespace jpeg
