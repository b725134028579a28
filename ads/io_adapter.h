// File access for ad code behind one small contract, so a platform can supply its own storage.
// IOAdapter is the process-wide entry (per world); SystemIOAdapter works on the device's files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace SDKExtension {

using Bytes = std::vector<uint8_t>;

class IIOAdapter {
 public:
  virtual ~IIOAdapter() = default;
  virtual bool IsExists(const std::string& path) = 0;
  virtual void Write(const std::string& path, const Bytes& data) = 0;
  virtual Bytes ReadBytes(const std::string& path) = 0;
  virtual bool Delete(const std::string& path) = 0;
};

// Forwards every operation to the adapter given to the first Init.
class IOAdapter : public IIOAdapter {
 public:
  // Null until Init.
  static IOAdapter* Instance();
  // The first call makes the instance around `io`; later calls do nothing.
  static void Init(std::shared_ptr<IIOAdapter> io);

  bool IsExists(const std::string& path) override { return io->IsExists(path); }
  void Write(const std::string& path, const Bytes& data) override { io->Write(path, data); }
  Bytes ReadBytes(const std::string& path) override { return io->ReadBytes(path); }
  bool Delete(const std::string& path) override { return io->Delete(path); }

  std::shared_ptr<IIOAdapter> io;
};

// A file that cannot be written or read is named in one log line; reading it gives no bytes.
class SystemIOAdapter : public IIOAdapter {
 public:
  bool IsExists(const std::string& path) override;
  // Creates or overwrites the file with all of `data`, flushed.
  void Write(const std::string& path, const Bytes& data) override;
  Bytes ReadBytes(const std::string& path) override;
  // False (logged) when the file is absent.
  bool Delete(const std::string& path) override;
};

}  // namespace SDKExtension
