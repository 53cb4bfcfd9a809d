// The message for a failed parse step, chosen from the parser's error
// fields; lines and columns are printed counting from 1.
#pragma once

#include <yaml.h>

void reportParserError(const yaml_parser_t& parser);
