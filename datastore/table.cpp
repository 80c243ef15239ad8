/*
 * Runs one DBF table as a dataset cursor. It opens a DbfFile, takes a snapshot of the slots of
 * live records, and keeps a copy of the current record whose bytes the fields read and write. open
 * takes the state from Inactive to Browse, edit and insert go on to Edit or Insert, and post or
 * cancel return to Browse; moving or inserting while editing posts first. Editing takes a record
 * lock in the file and re-reads the record, and post rewrites the record and unlocks it, while
 * inserts and batch appends go through the file's append calls and add their slots to the
 * snapshot. Record observers hear cursor moves and field writes, and pending writers run at the
 * start of each post.
 */
#include "table.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

char asciiUpper(char c)
{
    // Only ASCII letters change, so the fold gives the same result under every locale.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Field names are ASCII; folding them here rather than through the C locale
// keeps the lookup, which runs for every value written, cheap and the same
// under every locale. Names of one table often differ only at the end
// (N_FLD1 to N_FLD5), so the comparison starts there.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = a.size(); i > 0; --i) {
        if (asciiUpper(a[i - 1]) != asciiUpper(b[i - 1]))
            return false;
    }
    return true;
}

// Browsing reads this many records at a time.
constexpr std::uint32_t kReadChunk = 256;

}  // namespace

struct TTable::Impl
{
    std::string fileName;
    FileHooks hooks;
    // Empty while the table is closed; open emplaces it and close resets it, which releases the
    // file's locks.
    std::optional<DbfFile> file;
    TableState state = TableState::Inactive;
    // Every field handed out: a caller may hold one across a close, so none
    // is freed before the table. An opening takes back the one of the same
    // definition, so opening the same file again adds none.
    std::vector<std::unique_ptr<TField>> keptFields;
    // The fields of the current opening in layout order, each pointing into keptFields.
    std::vector<TField *> fields;
    // Slots of live records as last read from the file; current indexes this list, not the file.
    std::vector<std::uint32_t> liveSlots;
    std::size_t current = 0;
    bool eof = true;
    // The current record's bytes, changed in place by field writes and written back by post.
    std::string record;
    // Records read ahead for browsing, back to back from slot chunkFirst.
    std::string chunk;
    std::uint32_t chunkFirst = 0;
    bool batching = false;  // in appendRecords: field writes tell no observer
    bool recordLocked = false;
    std::uint32_t lockedSlot = 0;
    int nextObserverId = 1;
    std::vector<std::pair<int, std::function<void()>>> observers;
    // Run at the start of each post, before the record is written.
    std::vector<std::pair<int, std::function<void()>>> pendingWriters;

    void readCurrentRecord()
    {
        if (liveSlots.empty()) {
            record = file->blankRecord();
            return;
        }
        const std::uint32_t slot = liveSlots[current];
        const std::size_t length = file->layout().recordLength;
        // Unsigned, so a slot before the chunk is outside it too.
        if (slot - chunkFirst >= chunk.size() / length) {
            // Reads ahead from the wanted slot, up to 256 slots but not past the last live one,
            // deleted slots in between included, since records lie back to back in the file: for a
            // read at slot 10, slots 10 to 265 arrive at once.
            chunk = file->readRecords(slot, std::min(kReadChunk, liveSlots.back() - slot + 1));
            chunkFirst = slot;
        }
        // Copies one record out, so a later chunk read does not change it.
        record.assign(chunk, (slot - chunkFirst) * length, length);
    }

    // Where this table writes or another copy may have written since.
    void dropChunk() { chunk.clear(); }

    void unlockRecord()
    {
        if (recordLocked)
            file->unlockRecord(lockedSlot);
        recordLocked = false;
    }
};

TTable::TTable(std::string fileName)
    : TTable(std::move(fileName), posixFileHooks())
{
}

TTable::TTable(std::string fileName, FileHooks hooks)
    : d(std::make_unique<Impl>())
{
    d->fileName = std::move(fileName);
    d->hooks = std::move(hooks);
}

TTable::~TTable() = default;

const std::string &TTable::fileName() const
{
    return d->fileName;
}

bool TTable::exists() const
{
    return d->hooks.exists(d->fileName);
}

void TTable::createTable(std::string_view fieldDefinitions)
{
    if (active())
        throw AppError("Cannot perform this operation on an open dataset");
    // Parse and layout errors throw before any file is touched.
    DbfFile::create(d->fileName, d->hooks, dbf::layoutFor(parseFieldDefinitions(fieldDefinitions)));
}

void TTable::open()
{
    if (active())
        return;
    // Constructing DbfFile opens the file and checks its header; if that throws, nothing here has
    // changed.
    d->file.emplace(d->fileName, d->hooks);
    try {
        d->liveSlots = d->file->liveSlots();
    } catch (...) {
        d->file.reset();
        throw;
    }

    // Fields are bound before the state turns Browse; if reading the first record fails, close
    // unbinds them again.
    takeFields();
    d->state = TableState::Browse;
    d->current = 0;
    d->eof = d->liveSlots.empty();
    try {
        d->readCurrentRecord();
    } catch (...) {
        close();
        throw;
    }
    notifyRecordChanged();
}

void TTable::takeFields()
{
    const dbf::Layout &layout = d->file->layout();
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const FieldDef &def = layout.fields[i];
        const int offset = layout.offsets[i];
        // Matched on the full definition and the offset, so a TField a caller kept from an earlier
        // opening works again when the same layout is reopened.
        auto kept = std::find_if(d->keptFields.begin(), d->keptFields.end(),
                                 [&](const auto &field) { return field->m_def == def && field->m_offset == offset; });
        if (kept == d->keptFields.end()) {
            d->keptFields.push_back(std::unique_ptr<TField>(new TField(*this, def, offset)));
            kept = d->keptFields.end() - 1;
        }
        TField &field = **kept;
        field.m_inRecord = true;
        field.m_displayFormat.clear();
        d->fields.push_back(&field);
    }
}

void TTable::close()
{
    if (!active())
        return;
    // Closing the file releases every lock it holds.
    d->file.reset();
    // The record lock went with the file, so nothing remains to unlock.
    d->recordLocked = false;
    d->state = TableState::Inactive;
    // Fields kept by callers now read blank and refuse writes.
    for (TField *field : d->fields)
        field->m_inRecord = false;
    d->fields.clear();
    d->liveSlots.clear();
    d->record.clear();
    d->dropChunk();
    d->current = 0;
    d->eof = true;
    notifyRecordChanged();
}

bool TTable::active() const
{
    return d->state != TableState::Inactive;
}

TableState TTable::state() const
{
    return d->state;
}

namespace {

void checkActive(const TTable &table)
{
    if (!table.active())
        throw AppError("Cannot perform this operation on a closed dataset");
}

}  // namespace

void TTable::insert()
{
    checkActive(*this);
    // A pending edit or insert is posted first, so values already typed are kept.
    if (d->state == TableState::Edit || d->state == TableState::Insert)
        post();
    d->record = d->file->blankRecord();
    d->state = TableState::Insert;
    notifyRecordChanged();
}

void TTable::edit()
{
    checkActive(*this);
    if (d->state == TableState::Edit || d->state == TableState::Insert)
        return;
    // With no records, editing turns into inserting a new one.
    if (d->liveSlots.empty()) {
        insert();
        return;
    }
    const std::uint32_t slot = d->liveSlots[d->current];
    // Locks before re-reading, so the bytes read cannot be changed by another copy until post or
    // cancel; if another copy holds the lock this throws and the state stays Browse.
    d->file->lockRecord(slot);
    d->recordLocked = true;
    d->lockedSlot = slot;
    try {
        // Another copy may have posted a change since this one read the record.
        d->dropChunk();
        d->readCurrentRecord();
    } catch (...) {
        d->unlockRecord();
        throw;
    }
    d->state = TableState::Edit;
    notifyRecordChanged();
}

void TTable::post()
{
    checkActive(*this);
    // Copied, so a writer that adds or removes writers does not disturb the loop; writers may
    // write fields, which is why they run before the record is taken.
    const auto writers = d->pendingWriters;
    for (const auto &writer : writers)
        writer.second();
    if (d->state == TableState::Insert) {
        // appendRecord returns the new slot, and the cursor moves to it.
        d->liveSlots.push_back(d->file->appendRecord(d->record));
        d->current = d->liveSlots.size() - 1;
    } else if (d->state == TableState::Edit) {
        d->file->rewriteRecord(d->lockedSlot, d->record);
        // Unlocked only after the rewrite succeeds; if the rewrite throws, the state stays Edit
        // and the lock is kept.
        d->unlockRecord();
    } else {
        throw AppError("Dataset not in edit or insert mode");
    }
    // The read-ahead chunk may hold the old bytes of what was just written, so it is dropped.
    d->dropChunk();
    d->state = TableState::Browse;
    d->eof = false;
    notifyRecordChanged();
}

void TTable::appendRecords(std::size_t count, const std::function<void(std::size_t)> &fill)
{
    checkActive(*this);
    if (d->state == TableState::Edit || d->state == TableState::Insert)
        post();
    // The cursor's record is saved and restored after the batch, because fill writes each new row
    // into d->record.
    const std::string previous = d->record;
    const std::string blank = d->file->blankRecord();
    std::string records;
    records.reserve(count * blank.size() + 1);  // and the end mark, which the file adds
    d->state = TableState::Insert;
    // Silences observers for each field write during the batch; addBatch notifies them once at the
    // end.
    d->batching = true;
    try {
        for (std::size_t i = 0; i < count; ++i) {
            d->record = blank;
            fill(i);
            // Rows are gathered into one string, so the file receives them all in a single append.
            records += d->record;
        }
    } catch (...) {
        // If fill throws, the rows finished before it are still appended, and then the exception
        // goes on.
        addBatch(records, previous);
        throw;
    }
    addBatch(records, previous);
}

void TTable::addBatch(std::string &records, const std::string &previousRecord)
{
    d->batching = false;
    d->state = TableState::Browse;
    d->record = previousRecord;
    const std::size_t length = d->file->layout().recordLength;
    // For 3 rows of 19 bytes, records holds 57 bytes and count is 3.
    const std::size_t count = records.size() / length;
    if (count > 0) {
        // The last row is copied before records is moved into the file, so that it can become the
        // current record.
        std::string last = records.substr(records.size() - length);
        std::uint32_t first = 0;
        try {
            first = d->file->appendRecords(std::move(records));
        } catch (...) {
            // Observers still hear that the record went back to the previous one.
            notifyRecordChanged();
            throw;
        }
        d->dropChunk();
        for (std::size_t i = 0; i < count; ++i)
            d->liveSlots.push_back(first + static_cast<std::uint32_t>(i));
        d->current = d->liveSlots.size() - 1;
        d->record = std::move(last);
        d->eof = false;
    }
    notifyRecordChanged();
}

void TTable::cancel()
{
    // Outside Edit and Insert there is nothing to undo.
    if (d->state != TableState::Edit && d->state != TableState::Insert)
        return;
    d->unlockRecord();
    d->state = TableState::Browse;
    try {
        d->dropChunk();
        d->readCurrentRecord();
    } catch (...) {
        // A failed re-read leaves a blank record rather than the edited bytes.
        d->record = d->file->blankRecord();
        notifyRecordChanged();
        throw;
    }
    notifyRecordChanged();
}

int TTable::recordCount() const
{
    // The size of the snapshot, not of the file; first refreshes it.
    return active() ? static_cast<int>(d->liveSlots.size()) : 0;
}

void TTable::first()
{
    checkActive(*this);
    if (d->state != TableState::Browse)
        post();
    // Re-reads the live slots, which picks up records other copies have added or deleted.
    d->liveSlots = d->file->liveSlots();
    d->dropChunk();
    d->current = 0;
    d->eof = d->liveSlots.empty();
    d->readCurrentRecord();
    notifyRecordChanged();
}

void TTable::next()
{
    checkActive(*this);
    if (d->state != TableState::Browse)
        post();
    // At the last record, next only sets eof; the current record stays and observers are not told.
    if (d->current + 1 < d->liveSlots.size()) {
        ++d->current;
        d->readCurrentRecord();
        notifyRecordChanged();
    } else {
        d->eof = true;
    }
}

bool TTable::eof() const
{
    return !active() || d->eof;
}

TField &TTable::fieldByName(std::string_view name)
{
    if (TField *field = findField(name))
        return *field;
    throw AppError(formatMessage("Field '%s' not found", std::string(name)));
}

TField *TTable::findField(std::string_view name)
{
    for (TField *field : d->fields) {
        if (sameName(field->name(), name))
            return field;
    }
    return nullptr;
}

const std::vector<TField *> &TTable::fields() const
{
    return d->fields;
}

int TTable::addRecordObserver(std::function<void()> observer)
{
    const int id = d->nextObserverId++;
    d->observers.emplace_back(id, std::move(observer));
    return id;
}

int TTable::addPendingWriter(std::function<void()> writer)
{
    const int id = d->nextObserverId++;
    d->pendingWriters.emplace_back(id, std::move(writer));
    return id;
}

void TTable::removeObserver(int id)
{
    // Ids come from one counter, so an id matches at most one entry across both lists.
    const auto hasId = [id](const auto &entry) { return entry.first == id; };
    std::erase_if(d->observers, hasId);
    std::erase_if(d->pendingWriters, hasId);
}

std::string_view TTable::recordBytes() const
{
    return d->record;
}

void TTable::writeRecordBytes(const TField &field, std::string_view text)
{
    if (d->state != TableState::Edit && d->state != TableState::Insert)
        throw AppError("Dataset not in edit or insert mode");
    // A field kept from an earlier opening of another layout has no place here.
    if (!field.m_inRecord)
        throw AppError(formatMessage("Field '%s' not found", field.name()));
    // Copies the text's bytes into the record starting at the field's offset; the field's setters
    // size the text.
    std::copy(text.begin(), text.end(), d->record.begin() + field.m_offset);
    // During a batch, field writes notify no observer.
    if (!d->batching)
        notifyRecordChanged();
}

void TTable::notifyRecordChanged()
{
    // An observer may add or remove observers while it runs.
    const auto observers = d->observers;
    for (const auto &observer : observers)
        observer.second();
}
