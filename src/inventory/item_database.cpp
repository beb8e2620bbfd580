/*
 * Items are held as a map of maps: the outer map leads from an item's key to the handle of a map
 * of its columns. ex_init has to run before ex_db_load, because loading and lookups both go
 * through the handles it puts in the globals.
 */
#include "inventory/item_database.h"

#include "inventory/item_file.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"

void ex_init(global_store& globals) {
    globals._ex_db = gm::ds_map_create();
    globals._ex_keys = gm::ds_list_create();
}

void ex_db_load(global_store& globals, const std::vector<std::string>& file_names) {
    for (const item_file_contents& file : read_item_files(file_names)) {
        for (std::size_t r = 0; r < file.records.size(); ++r) {
            const item_record_entries& entries = file.records[r];
            const gm::Value* key = entries.find("key");
            const gm::Value db_key = key ? *key : gm::Value::undefined();
            if (!gm::ds_map_key_exists(globals._ex_db, db_key)) {
                int record = gm::ds_map_create();
                for (const auto& [column, value] : entries.entries)
                    gm::ds_map_set(record, column, value);
                gm::ds_map_add_map(globals._ex_db, db_key, record);
            }
            // Lists the text of the line's first column, whatever that column is called, while the
            // map above is keyed by the "key" column.
            gm::ds_list_add(globals._ex_keys, file.first_fields[r]);
        }
    }
}

gm::Value ex_db_get(const global_store& globals, const gm::Value& key) {
    return gm::ds_map_find_value(globals._ex_db, key);
}

int ex_db_keys(const global_store& globals) { return globals._ex_keys; }

int ds_map_dup(int map) {
    int copy = gm::ds_map_create();
    gm::ds_map_copy(copy, map);
    return copy;
}
