#include "description/ParserError.h"

#include <cstdio>

void reportParserError(const yaml_parser_t& parser)
{
    // The parser counts lines and columns from 0; the directive's author
    // counts from 1. The directive is held in a BString, so every offset
    // fits an int.
    int problemLine = int(parser.problem_mark.line) + 1;
    int problemColumn = int(parser.problem_mark.column) + 1;
    int contextLine = int(parser.context_mark.line) + 1;
    int contextColumn = int(parser.context_mark.column) + 1;
    const char* kind = nullptr;
    switch (parser.error) {
        case YAML_MEMORY_ERROR:
            fprintf(stderr, "Memory error: Not enough memory for parsing\n");
            return;
        case YAML_READER_ERROR:
            if (parser.problem_value != -1)
                fprintf(stderr, "Reader error: %s: #%X at %d\n", parser.problem,
                    unsigned(parser.problem_value), int(parser.problem_offset));
            else
                fprintf(stderr, "Reader error: %s at %d\n", parser.problem,
                    int(parser.problem_offset));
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
    if (parser.context != nullptr)
        fprintf(stderr, "%s error: %s at line %d, column %d\n%s at line %d, column %d\n",
            kind, parser.context, contextLine, contextColumn,
            parser.problem, problemLine, problemColumn);
    else
        fprintf(stderr, "%s error: %s at line %d, column %d\n",
            kind, parser.problem, problemLine, problemColumn);
}
