// engine::TypeName: readable (demangled) names of C++ types for logs and generated object names.
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

/// E.g. "plumvale::MessageBox".
std::string TypeName(std::type_index type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
