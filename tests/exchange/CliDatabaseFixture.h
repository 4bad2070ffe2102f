#pragma once
// The exchange fixture's kernel as a database file in its temporary folder,
// for tests that run the real plenvar-cli on it.
#include <memory>
#include <string>

#include "CSVTestSupport.h"
#include "DatabaseFileStream.h"
#include "TempDir.h"

class TCliDatabaseFixture : public TExchangeFixture {
 public:
  std::string Db() const { return Dir.File("list.plnx").string(); }

  // Saves the fixture's kernel as the database file.
  void SaveDatabase() {
    auto stream = TDatabaseFileStream::Open(Db(), TDatabaseFileStream::TOpenMode::CreateOrOpen);
    Kernel.SetStream(stream.get());
    Kernel.Save();
    Kernel.SetStream(nullptr);
  }

  // Loads the database file into a fresh kernel.
  std::unique_ptr<TTMFacade> LoadDatabase() {
    auto kernel = std::make_unique<TTMFacade>();
    auto stream = TDatabaseFileStream::Open(Db(), TDatabaseFileStream::TOpenMode::ReadOnly);
    kernel->SetStream(stream.get());
    EXPECT_TRUE(kernel->Load(false));
    kernel->SetStream(nullptr);
    return kernel;
  }

  TTempDir Dir;
};
