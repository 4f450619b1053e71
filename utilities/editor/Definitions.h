#pragma once
// Definitions: the texts an editor-side source generator puts together (for enumerations of the
// project's folders): the words and punctuation of the generated source, its imports, base class
// and file extension, the folder names it reads, and the markers of generated files.
namespace Tavrin::Utilities::Definitions {

inline constexpr const char* kPublic = "public";
inline constexpr const char* kClass = "class";
inline constexpr const char* kEnum = "enum";
inline constexpr const char* kList = "List";
inline constexpr const char* kOpenBrace = "{";
inline constexpr const char* kCloseBrace = "}";
inline constexpr const char* kOpenAngle = "<";
inline constexpr const char* kCloseAngle = ">";
inline constexpr const char* kSemicolon = ";";
inline constexpr const char* kTab = "\t";
inline constexpr const char* kSpace = " ";
inline constexpr const char* kUsingSystem = "using System;";
inline constexpr const char* kUsingCollections = "using System.Collections.Generic;";
inline constexpr const char* kUsingUtilities = "using Tavrin.Utilities;";
inline constexpr const char* kBaseClass = "Component";
inline constexpr const char* kFileExtension = ".cs";
inline constexpr const char* kFoldersFolder = "Folders";
inline constexpr const char* kEnumsFolder = "Enums";
inline constexpr const char* kGenerated = "Generated";
inline constexpr const char* kGeneratedFiles = "GENERATED_FILES";

}  // namespace Tavrin::Utilities::Definitions
