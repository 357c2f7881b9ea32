-- The audit trail's end as the program last wrote it: how many records, the last one's id and hash, and
-- the first hashed record, and the first signature the trail names (SignOffChain), signed with a key of the
-- node credential (AuditHead). Deleting the newest records, blanking hashes or emptying the trail leaves
-- this row behind, which no longer matches. One row.
@include audit-head.sql
