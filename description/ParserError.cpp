/*
 * Prints the message for a failed libyaml step to standard error. Memory, reader and unexpected
 * errors are printed inside the switch and return from there; scanner and parser errors only
 * choose their kind there and share the printing at the end, which needs their line and column
 * marks.
 */
#include "description/ParserError.h"

#include <cstdio>

void reportParserError(const yaml_parser_t& parser)
{
    // The parser counts lines and columns from 0; the directive's author
    // counts from 1. Offsets, lines and columns are sizes, as the length of
    // the directive is.
    size_t problemLine = parser.problem_mark.line + 1;
    size_t problemColumn = parser.problem_mark.column + 1;
    size_t contextLine = parser.context_mark.line + 1;
    size_t contextColumn = parser.context_mark.column + 1;
    const char* kind = nullptr;
    switch (parser.error) {
        case YAML_MEMORY_ERROR:
            fprintf(stderr, "Memory error: Not enough memory for parsing\n");
            return;
        case YAML_READER_ERROR:
            // libyaml leaves -1 here when it has no offending value to show; otherwise the value
            // is printed in hexadecimal, so 255 appears as #FF.
            if (parser.problem_value != -1)
                fprintf(stderr, "Reader error: %s: #%X at %zu\n", parser.problem,
                    unsigned(parser.problem_value), parser.problem_offset);
            else
                fprintf(stderr, "Reader error: %s at %zu\n", parser.problem, parser.problem_offset);
            return;
        case YAML_SCANNER_ERROR:
            kind = "Scanner";
            break;
        case YAML_PARSER_ERROR:
            kind = "Parser";
            break;
        default:
            fprintf(stderr, "Internal error\n");
            return;
    }
    // With a context, two lines come out: the context with its place, then the problem with its
    // own.
    if (parser.context != nullptr)
        fprintf(stderr, "%s error: %s at line %zu, column %zu\n%s at line %zu, column %zu\n", kind,
            parser.context, contextLine, contextColumn, parser.problem, problemLine, problemColumn);
    else
        fprintf(stderr, "%s error: %s at line %zu, column %zu\n", kind, parser.problem, problemLine,
            problemColumn);
}
