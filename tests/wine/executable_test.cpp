// The installer's executable as Windows reads it: the version block that the
// file's properties show and the manifest that the loader reads.
#include <gtest/gtest.h>
#include <stdio.h>
#include <windows.h>

#include <string>

namespace {

// The resource of that type with id 1, which for a manifest is the one of
// the program's own process.
std::string resource(const char* exe, LPCSTR type) {
  HMODULE m = LoadLibraryExA(exe, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  HRSRC r = m ? FindResourceA(m, MAKEINTRESOURCEA(1), type) : nullptr;
  HGLOBAL loaded = r ? LoadResource(m, r) : nullptr;
  std::string bytes;
  if (loaded) bytes.assign((const char*)LockResource(loaded), SizeofResource(m, r));
  if (m) FreeLibrary(m);
  return bytes;
}

// The element of the XML text whose tag holds the needle.
std::string element_with(const std::string& xml, const char* needle) {
  size_t at = xml.find(needle);
  if (at == std::string::npos) return std::string();
  size_t begin = xml.rfind('<', at), end = xml.find('>', at);
  return xml.substr(begin, end - begin + 1);
}

TEST(Executable, VersionBlockNamesTheProgramAndItsVersion) {
  DWORD ignored = 0, size = GetFileVersionInfoSizeA(SETUP_EXE, &ignored);
  ASSERT_NE(size, 0u);
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoA(SETUP_EXE, 0, size, &block[0]));
  VS_FIXEDFILEINFO* fixed;
  UINT n;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", (void**)&fixed, &n));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00040000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00040000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  // The strings are found through the block's first language, Chinese in
  // code page 936.
  WORD* language;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", (void**)&language, &n));
  EXPECT_EQ(language[0], 0x0804);
  EXPECT_EQ(language[1], 936);
  struct {
    const char* name;
    const char* value;
  } strings[] = {
      {"FileDescription", "Veltrane4.0Sorvik版安装程序"},
      {"ProductName", "Veltrane4.0Sorvik版安装程序"},
      {"FileVersion", "4.0.0.0"},
      {"ProductVersion", "4.0.0.0"},
  };
  for (auto& s : strings) {
    char path[128];
    snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", language[0], language[1], s.name);
    char* value = nullptr;
    EXPECT_TRUE(VerQueryValueA(block.data(), path, (void**)&value, &n)) << path;
    EXPECT_STREQ(value ? value : "", s.value) << path;
  }
}

// Under Wine every program runs with administrator rights whatever the
// manifest asks: only reading it shows that it asks.
TEST(Executable, ManifestAsksForAdministratorAndCommonControls6) {
  std::string manifest = resource(SETUP_EXE, RT_MANIFEST);
  ASSERT_FALSE(manifest.empty());
  std::string level = element_with(manifest, "<requestedExecutionLevel");
  EXPECT_NE(level.find("level=\"requireAdministrator\""), std::string::npos) << level;
  std::string controls = element_with(manifest, "name=\"Microsoft.Windows.Common-Controls\"");
  EXPECT_EQ(controls.rfind("<assemblyIdentity", 0), 0u) << controls;
  for (const char* attribute :
       {"type=\"win32\"", "version=\"6.0.0.0\"", "publicKeyToken=\"6595b64144ccf1df\""})
    EXPECT_NE(controls.find(attribute), std::string::npos) << controls;
  size_t dependency = manifest.find("<dependentAssembly>");
  EXPECT_LT(dependency, manifest.find(controls));
}

}  // namespace
