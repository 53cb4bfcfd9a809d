/*
 * The reader's floor: libyaml's event parser alone over a directive file, as
 * fast as it goes. It reads the file whole, then parses events, releasing
 * each one, until the stream ends or a second document starts, and prints
 *   parse_ms=T events=N bytes=B
 * The time covers the parse only (CLOCK_MONOTONIC), not the read.
 */
#include <yaml.h>

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double nowMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: yaml-floor FILE\n");
        return 2;
    }
    FILE* f = fopen(argv[1], "rb");
    if (!f || fseek(f, 0, SEEK_END) != 0) {
        perror(argv[1]);
        return 1;
    }
    long size = ftell(f);
    rewind(f);
    unsigned char* text = malloc(size > 0 ? (size_t)size : 1);
    if (!text || fread(text, 1, (size_t)size, f) != (size_t)size) {
        perror(argv[1]);
        return 1;
    }
    fclose(f);

    double start = nowMs();
    yaml_parser_t parser;
    if (!yaml_parser_initialize(&parser))
        return 1;
    yaml_parser_set_input_string(&parser, text, (size_t)size);
    long events = 0, documents = 0;
    for (;;) {
        yaml_event_t event;
        if (!yaml_parser_parse(&parser, &event)) {
            fprintf(stderr, "yaml-floor: parse error: %s\n", parser.problem ? parser.problem : "?");
            return 1;
        }
        events++;
        yaml_event_type_t type = event.type;
        yaml_event_delete(&event);
        if (type == YAML_STREAM_END_EVENT
            || (type == YAML_DOCUMENT_START_EVENT && ++documents == 2))
            break;
    }
    double end = nowMs();
    yaml_parser_delete(&parser);
    printf("parse_ms=%.3f events=%ld bytes=%ld\n", end - start, events, size);
    free(text);
    return 0;
}
