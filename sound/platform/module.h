#pragma once
#include <string>

// Shared modules loaded at run time.
namespace platform {

// nullptr when the module does not load; error then says why.
void* LoadModule(const std::string& path, std::string& error);
// nullptr when the module has no such symbol; error then says why.
void* FindModuleSymbol(void* module, const char* name, std::string& error);
void UnloadModule(void* module);

}  // namespace platform
