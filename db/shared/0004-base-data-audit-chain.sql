-- Each audit record's hash over its content and the previous record's hash (AuditChain). Records
-- written before have none; the chain starts with the first record written after this migration.
ALTER TABLE AUDITTRAIL ADD COLUMN HASH VARCHAR(64);
