// engine::TypeName: readable (demangled) names of C++ types for logs and generated object names.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// E.g. "plumvale::MessageBox".
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
