-- Where the audit trail's chain starts after a purge removed the records before it: the last removed
-- record and its hash, which the first kept record's hash follows (AuditChain). One row, the latest purge.
CREATE TABLE AUDITANCHOR (
    ID BIGINT PRIMARY KEY,
    HASH VARCHAR(64)
);
