#pragma once

#include <jni.h>
#include <string>

// Strings across JNI by way of UTF-16, so that any bytes the game holds make a valid Java
// string (JNI's own UTF functions take modified UTF-8 and misbehave on anything else).
// Ill-formed UTF-8 becomes U+FFFD. Null when the JVM is out of memory.
jstring newJavaString(JNIEnv* env, const char* utf8);
std::string fromJavaString(JNIEnv* env, jstring text);
